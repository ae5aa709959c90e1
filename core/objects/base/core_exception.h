#pragma once
// The exception family of the PDF core. Every class carries a category code (what kind of
// failure, not where) and a description; throwers usually lay their message out with
// BuildMessage so that it names our own source file, the function, the line and the version.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/objects/base/core_error_codes.h"

namespace Core {

class CCore_Exception : public std::runtime_error {
 public:
  CCore_Exception(CoreErrorCode code, const std::string& message);

  std::int32_t GetErrorCode() const noexcept { return code_; }
  // "Exception thrown: \n" + message + "Error code: " + code.
  const std::string& GetDescription() const noexcept { return description_; }

  // The laid-out message: message, source file (as a link), function, line and product version.
  static std::string BuildMessage(std::string_view sourcePath, std::string_view function, int line,
                                  std::string_view message);
  // The message as the thrower gave it, without the layout BuildMessage adds (the whole text
  // when it has none): what a user is shown, the laid-out text staying for logs.
  static std::string ShortMessage(std::string_view laidOut);
  std::string GetShortMessage() const { return ShortMessage(what()); }

 private:
  std::int32_t code_;
  std::string description_;
};

// Each class below adds nothing but its place in the tree.
#define KELO_CORE_EXCEPTION_CLASS(Name, Base)                                     \
  class Name : public Base {                                                      \
   public:                                                                        \
    Name(CoreErrorCode code, const std::string& message) : Base(code, message) {} \
  }

KELO_CORE_EXCEPTION_CLASS(CFile_Level_Exception, CCore_Exception);
KELO_CORE_EXCEPTION_CLASS(CFile_Exception, CFile_Level_Exception);
// A file whose encryption this version cannot open: told apart from a damaged file.
KELO_CORE_EXCEPTION_CLASS(CEncryption_Exception, CFile_Level_Exception);
KELO_CORE_EXCEPTION_CLASS(CToken_Exception, CFile_Level_Exception);
KELO_CORE_EXCEPTION_CLASS(CObjects_Exception, CFile_Level_Exception);
KELO_CORE_EXCEPTION_CLASS(CBuffer_Exception, CFile_Level_Exception);
KELO_CORE_EXCEPTION_CLASS(CPDF_File_Structure_Exception, CFile_Level_Exception);
KELO_CORE_EXCEPTION_CLASS(CTrailer_Exception, CPDF_File_Structure_Exception);

KELO_CORE_EXCEPTION_CLASS(CDocument_Structure_Exception, CCore_Exception);
KELO_CORE_EXCEPTION_CLASS(CRoot_Exception, CDocument_Structure_Exception);
KELO_CORE_EXCEPTION_CLASS(CDocument_Exception, CDocument_Structure_Exception);
KELO_CORE_EXCEPTION_CLASS(COutline_Hierarchy_Exception, CDocument_Exception);
KELO_CORE_EXCEPTION_CLASS(CPage_Labels_Exception, CDocument_Exception);
KELO_CORE_EXCEPTION_CLASS(PDFActionException, CDocument_Exception);
KELO_CORE_EXCEPTION_CLASS(CPages_Tree_Exception, CDocument_Exception);
KELO_CORE_EXCEPTION_CLASS(CPages_Tree_Root_Exception, CPages_Tree_Exception);
KELO_CORE_EXCEPTION_CLASS(CPages_Tree_Element_Exception, CPages_Tree_Exception);
KELO_CORE_EXCEPTION_CLASS(CPages_Tree_Leaf_Exception, CPages_Tree_Element_Exception);
KELO_CORE_EXCEPTION_CLASS(CAnnotations_Exception, CPages_Tree_Leaf_Exception);
KELO_CORE_EXCEPTION_CLASS(CResources_Exception, CPages_Tree_Leaf_Exception);
KELO_CORE_EXCEPTION_CLASS(CFont_Exception, CResources_Exception);
KELO_CORE_EXCEPTION_CLASS(CContent_Stream_Exception, CPages_Tree_Leaf_Exception);
KELO_CORE_EXCEPTION_CLASS(COperation_Exception, CContent_Stream_Exception);
KELO_CORE_EXCEPTION_CLASS(COperand_Exception, CContent_Stream_Exception);

KELO_CORE_EXCEPTION_CLASS(CGUI_Interaction_Exception, CCore_Exception);
KELO_CORE_EXCEPTION_CLASS(CRendering_Exception, CGUI_Interaction_Exception);
KELO_CORE_EXCEPTION_CLASS(AbsentProperSystemFontException, CGUI_Interaction_Exception);

#undef KELO_CORE_EXCEPTION_CLASS

// Out of line and cold, so that a throwing statement costs its caller no more than a call.
template <class ExceptionClass>
[[noreturn, gnu::cold, gnu::noinline]] void ThrowCoreException(CoreErrorCode code, std::string_view sourcePath,
                                                               std::string_view function, int line,
                                                               std::string_view message) {
  throw ExceptionClass(code, CCore_Exception::BuildMessage(sourcePath, function, line, message));
}

}  // namespace Core

// Raises `ExceptionClass` with `code` (a named code, or one a caller passed on) and a message
// laid out for the calling source line.
#define KELO_CORE_THROW(ExceptionClass, code, function, message) \
  ::Core::ThrowCoreException<ExceptionClass>((code), __FILE__, (function), __LINE__, (message))
