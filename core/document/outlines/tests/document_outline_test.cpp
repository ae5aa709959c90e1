// The outline as the document keeps it: built on first use, a broken one replaced by an empty
// one, and an empty one left out of the saved file.

#include <gtest/gtest.h>

#include <string>

#include "core/document/document/document.h"
#include "core/document/outlines/pdf_outline_hierarchy.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_outline_test {
namespace {

namespace fs = std::filesystem;

std::string OnePage(const std::string& catalogExtra, const std::string& object5) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 100 100] >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R >>");
  pdf.AddObject(4, "<< /Title (Loop) /Parent 5 0 R /Next 4 0 R /Prev 4 0 R >>");
  pdf.AddObject(5, object5);
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(DocumentOutlineTest, BrokenOutlinesBecomeEmptyAndEmptyOnesAreNotWritten) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"an item whose Next is itself", OnePage("/Outlines 5 0 R", "<< /Type /Outlines /First 4 0 R /Last 4 0 R >>")},
      {"Outlines that is no dictionary", OnePage("/Outlines 5 0 R", "[1 2 3]")},
      {"no outline at all", OnePage("", "null")},
  };
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(folder / "in.pdf", c.file);
    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(folder / "in.pdf"));
    PDFOutlineHierarchy* outline = document.GetOutlines();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->HasItems());
    // The empty outline's own dictionary is not written; the file saves sound.
    SaveContext context;
    ASSERT_EQ(document.Save(folder / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
    EXPECT_EQ(KeloTest::ReadFile(folder / "out.pdf").find("/Outlines"), std::string::npos);
    KeloTest::OpenDocument reopened;
    ASSERT_TRUE(reopened.Load(folder / "out.pdf"));
    EXPECT_EQ(reopened.GetPageCount(), 1);
  }
}

TEST(DocumentOutlineTest, AnOutlineNobodyOpensIsWrittenAsRead) {
  KeloTest::ScratchFolder folder;
  // Broken, but never looked at: saved as the file had it.
  KeloTest::WriteFile(folder / "in.pdf",
                      OnePage("/Outlines 5 0 R", "<< /Type /Outlines /First 4 0 R /Last 4 0 R /Count 1 >>"));
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(folder / "in.pdf"));
  SaveContext context;
  ASSERT_EQ(document.Save(folder / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_NE(KeloTest::ReadFile(folder / "out.pdf").find("/Outlines"), std::string::npos);
}

}  // namespace
}  // namespace document_outline_test
}  // namespace Core
