#include "core/objects/base/core_exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/objects/base/pdf_core.h"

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

TEST(CoreExceptionTest, BranchesDoNotCatchEachOther) {
  bool caughtByFileLevel = false;
  bool caughtByDocument = false;
  try {
    try {
      throw CFont_Exception(72, "FreeType failed initialization");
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
          throw CRendering_Exception(77, "Page drawing to device context error");
        } catch (const CDocument_Structure_Exception&) {}
      },
      CGUI_Interaction_Exception);
  EXPECT_THROW(throw CCore_Exception(1, "x"), std::runtime_error);
}

}  // namespace
