#include "core/objects/base/core_exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <type_traits>

#include "core/objects/base/pdf_core.h"

namespace core_exception_test {
namespace {

using namespace Core;

TEST(CoreExceptionTest, DescriptionJoinsMessageAndCodeWithoutSeparator) {
  const CObjects_Exception ex(16, "x");
  EXPECT_STREQ(ex.what(), "x");
  EXPECT_EQ(ex.GetErrorCode(), 16);
  EXPECT_EQ(ex.GetDescription(), "Exception thrown: \nxError code: 16");

  const CObjects_Exception copy = ex;  // throwing copies
  EXPECT_STREQ(copy.what(), "x");
  EXPECT_EQ(copy.GetErrorCode(), 16);
  EXPECT_EQ(copy.GetDescription(), ex.GetDescription());
}

TEST(CoreExceptionTest, MessageLayoutNamesFileFunctionLineAndVersion) {
  setenv("TMPDIR", ::testing::TempDir().c_str(), 1);
  PDFCore::Initialize({}, "5.0.1", L"Kelo PDF 5");
  const std::string text = CCore_Exception::BuildMessage("core/objects/pdf_object_number.cpp",
                                                         "Core::PDFObjectInt::IsEqual", 131, "Object type isn't Int");
  EXPECT_EQ(text,
            "Message: Object type isn't Int\n"
            "In file: {hl}pdf_object_number.cpp{hl=file:\\\\core\\objects\\pdf_object_number.cpp}\n"
            "In function: Core::PDFObjectInt::IsEqual\n"
            "In line: 131\n"
            "Product Version: 5.0.1\n");
  PDFCore::Shutdown();
}

// Throws `E` through the layout macro, from this file.
template <class E>
[[noreturn]] void Raise(int code) {
  KELO_CORE_THROW(E, code, "Core::Test::Raise", "boom");
}

template <class E, class Branch>
void ExpectBranch(const char* name) {
  SCOPED_TRACE(name);
  try {
    Raise<E>(42);
    FAIL() << "nothing was thrown";
  } catch (const Branch& ex) {
    const std::string text = ex.what();
    EXPECT_EQ(ex.GetErrorCode(), 42);
    EXPECT_EQ(text.rfind("Message: boom\nIn file: {hl}core_exception_test.cpp"
                         "{hl=file:\\\\core\\objects\\base\\tests\\core_exception_test.cpp}\n"
                         "In function: Core::Test::Raise\nIn line: ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\nProduct Version: " + PDFCore::GetProductVersion() + "\n"), std::string::npos) << text;
    EXPECT_EQ(ex.GetDescription(), "Exception thrown: \n" + text + "Error code: 42");
  }
}

TEST(CoreExceptionTest, EveryClassIsCaughtByItsBranchAndCarriesTheLayout) {
  ExpectBranch<CCore_Exception, CCore_Exception>("root");
  // File level.
  ExpectBranch<CFile_Exception, CFile_Level_Exception>("CFile_Exception");
  ExpectBranch<CToken_Exception, CFile_Level_Exception>("CToken_Exception");
  ExpectBranch<CObjects_Exception, CFile_Level_Exception>("CObjects_Exception");
  ExpectBranch<CBuffer_Exception, CFile_Level_Exception>("CBuffer_Exception");
  ExpectBranch<CTrailer_Exception, CPDF_File_Structure_Exception>("CTrailer_Exception");
  ExpectBranch<CTrailer_Exception, CFile_Level_Exception>("CTrailer_Exception in file level");
  // Document structure.
  ExpectBranch<CRoot_Exception, CDocument_Structure_Exception>("CRoot_Exception");
  ExpectBranch<COutline_Hierarchy_Exception, CDocument_Exception>("COutline_Hierarchy_Exception");
  ExpectBranch<CPage_Labels_Exception, CDocument_Exception>("CPage_Labels_Exception");
  ExpectBranch<PDFActionException, CDocument_Exception>("PDFActionException");
  ExpectBranch<CPages_Tree_Root_Exception, CPages_Tree_Exception>("CPages_Tree_Root_Exception");
  ExpectBranch<CAnnotations_Exception, CPages_Tree_Leaf_Exception>("CAnnotations_Exception");
  ExpectBranch<CFont_Exception, CResources_Exception>("CFont_Exception");
  ExpectBranch<CFont_Exception, CDocument_Structure_Exception>("CFont_Exception in document structure");
  ExpectBranch<COperation_Exception, CContent_Stream_Exception>("COperation_Exception");
  ExpectBranch<COperand_Exception, CPages_Tree_Element_Exception>("COperand_Exception");
  // Interaction.
  ExpectBranch<CRendering_Exception, CGUI_Interaction_Exception>("CRendering_Exception");
  ExpectBranch<AbsentProperSystemFontException, CGUI_Interaction_Exception>("AbsentProperSystemFontException");
}

template <class E>
[[noreturn]] void RaiseNamed(CoreErrorCode code) {
  KELO_CORE_THROW(E, code, "Core::Test::RaiseNamed", "named");
}

static_assert(std::is_same_v<std::underlying_type_t<FileError>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<GuiError>, std::int32_t>);

TEST(CoreExceptionTest, NamedCodesKeepTheirDocumentedValues) {
  struct Case {
    const char* name;
    CoreErrorCode code;
    std::int32_t value;
    void (*raise)(CoreErrorCode);  // through the class that usually carries the code
  };
#define KELO_NAMED(code) #code, code
  const Case cases[] = {
      {KELO_NAMED(CoreError::SaveCancelled), 0, RaiseNamed<CCore_Exception>},
      {KELO_NAMED(CoreError::NotOffered), 1, RaiseNamed<CCore_Exception>},
      {KELO_NAMED(WrapperError::WrongKind), 0, RaiseNamed<CDocument_Exception>},
      {KELO_NAMED(WrapperError::WrongKindChosenByCaller), 2, RaiseNamed<CDocument_Exception>},
      {KELO_NAMED(WrapperError::WrongKindWithoutMessage), 63, RaiseNamed<CDocument_Exception>},
      {KELO_NAMED(BufferError::CannotReachFile), 5, RaiseNamed<CBuffer_Exception>},
      {KELO_NAMED(FileError::SystemResourceMissing), 6, RaiseNamed<CFile_Exception>},
      {KELO_NAMED(FileError::BlockedForReading), 7, RaiseNamed<CFile_Exception>},
      {KELO_NAMED(FileError::NotPdf), 8, RaiseNamed<CFile_Exception>},
      {KELO_NAMED(TokenError::BadCrossReference), 10, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TrailerError::Missing), 13, RaiseNamed<CTrailer_Exception>},
      {KELO_NAMED(TrailerError::NotDictionary), 14, RaiseNamed<CTrailer_Exception>},
      {KELO_NAMED(ObjectError::WrongKind), 16, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ObjectError::WrongSort), 17, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ObjectError::NumberMismatch), 18, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ObjectError::WrongStreamEntry), 19, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ObjectError::NotStream), 20, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ObjectError::CannotLoad), 22, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ObjectError::CannotSave), 23, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(TokenError::WrongTokenInsteadOfObj), 25, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::CannotMakeObject), 26, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::UnexpectedEnd), 27, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::Unrecognised), 28, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::TooLong), 29, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::UnknownKeyword), 30, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::Unexpected), 31, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(TokenError::WrongType), 32, RaiseNamed<CToken_Exception>},
      {KELO_NAMED(RootError::RootMissing), 34, RaiseNamed<CRoot_Exception>},
      {KELO_NAMED(RootError::WrongEntry), 35, RaiseNamed<CRoot_Exception>},
      {KELO_NAMED(RootError::CommitFailed), 36, RaiseNamed<CRoot_Exception>},
      {KELO_NAMED(NavigationError::Outline), 37, RaiseNamed<COutline_Hierarchy_Exception>},
      {KELO_NAMED(NavigationError::SiblingNotReference), 38, RaiseNamed<COutline_Hierarchy_Exception>},
      {KELO_NAMED(NavigationError::Destination), 39, RaiseNamed<COutline_Hierarchy_Exception>},
      {KELO_NAMED(NavigationError::ActionEntryMissing), 40, RaiseNamed<PDFActionException>},
      {KELO_NAMED(PageLabelsError::CannotLoad), 41, RaiseNamed<CPage_Labels_Exception>},
      {KELO_NAMED(PageTreeError::RootMissing), 43, RaiseNamed<CPages_Tree_Root_Exception>},
      {KELO_NAMED(PageTreeError::RootNotFound), 44, RaiseNamed<CPages_Tree_Root_Exception>},
      {KELO_NAMED(PageTreeError::RootCannotLoad), 45, RaiseNamed<CPages_Tree_Root_Exception>},
      {KELO_NAMED(PageTreeError::Node), 46, RaiseNamed<CPages_Tree_Exception>},
      {KELO_NAMED(PageTreeError::Element), 49, RaiseNamed<CPages_Tree_Element_Exception>},
      {KELO_NAMED(PageTreeError::Page), 50, RaiseNamed<CPages_Tree_Leaf_Exception>},
      {KELO_NAMED(ContentError::Operand), 54, RaiseNamed<COperand_Exception>},
      {KELO_NAMED(ObjectError::CannotSaveName), 55, RaiseNamed<CObjects_Exception>},
      {KELO_NAMED(ContentError::OperationTypeMismatch), 59, RaiseNamed<COperation_Exception>},
      {KELO_NAMED(AnnotationError::MissingPopup), 60, RaiseNamed<CAnnotations_Exception>},
      {KELO_NAMED(AnnotationError::MissingPageView), 61, RaiseNamed<CAnnotations_Exception>},
      {KELO_NAMED(AnnotationError::WrongEntry), 62, RaiseNamed<CDocument_Exception>},
      {KELO_NAMED(FontError::FreeTypeInit), 72, RaiseNamed<CFont_Exception>},
      {KELO_NAMED(GuiError::Rendering), 77, RaiseNamed<CRendering_Exception>},
      {KELO_NAMED(GuiError::TextExtent), 87, RaiseNamed<CCore_Exception>},
      {KELO_NAMED(GuiError::NoProperSystemFont), 88, RaiseNamed<AbsentProperSystemFontException>},
      {KELO_NAMED(NavigationError::DestinationNotFound), 89, RaiseNamed<PDFActionException>},
  };
#undef KELO_NAMED
  for (const auto& c : cases) {
    EXPECT_EQ(c.code.Value(), c.value) << c.name;
    try {
      c.raise(c.code);
    } catch (const CCore_Exception& ex) {
      EXPECT_EQ(ex.GetErrorCode(), c.value) << c.name;
      EXPECT_TRUE(ex.GetDescription().ends_with("Error code: " + std::to_string(c.value))) << c.name;
    }
  }
}

TEST(CoreExceptionTest, BranchesDoNotCatchEachOther) {
  bool caughtByFileLevel = false;
  bool caughtByDocument = false;
  try {
    try {
      throw CFont_Exception(FontError::FreeTypeInit, "FreeType failed initialization");
    } catch (const CFile_Level_Exception&) {
      caughtByFileLevel = true;
    }
  } catch (const CDocument_Structure_Exception&) {
    caughtByDocument = true;
  }
  EXPECT_FALSE(caughtByFileLevel);
  EXPECT_TRUE(caughtByDocument);

  EXPECT_THROW(
      {
        try {
          throw CRendering_Exception(GuiError::Rendering, "Page drawing to device context error");
        } catch (const CDocument_Structure_Exception&) {}
      },
      CGUI_Interaction_Exception);
  EXPECT_THROW(throw CCore_Exception(CoreError::NotOffered, "x"), std::runtime_error);
}

}  // namespace
}  // namespace core_exception_test
