// The outline as the document keeps it: built on first use, one that cannot be read shown empty
// and written back as read, and an empty one left out of the saved file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/catalog/catalog.h"
#include "core/document/document/document.h"
#include "core/document/outlines/pdf_outline_hierarchy.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_outline_test {
namespace {

namespace fs = std::filesystem;

// Builds a one-page file for the three tests. Object 4 is an outline item whose Next and Prev are
// its own reference, so a walk along Next comes back to it at once. It is written in every file,
// but only an Outlines value in object 5 with First 4 0 R leads to it. Size 6 counts objects 0 to
// 5.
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

std::string ObjectText(Document& document, int number) {
  const PDFObject* object = document.GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0));
  if (!object) return "<none>";
  CMemory_Output_Buffer out;
  object->Clone()->Save(out);
  return out.GetString();
}

TEST(DocumentOutlineTest, UnreadableOutlinesShowEmptyAndAreWrittenBackAsRead) {
  struct Case {
    const char* name;
    std::string file;
    bool written;  // whether the saved catalog has Outlines
    std::vector<int> kept;  // the objects written back as they were read
  };
  // In the first case the walk meets item 4 again through its own Next, in the second there is no
  // dictionary to walk, and in the third the catalog has no Outlines entry, so there is nothing to
  // set aside or keep.
  const Case cases[] = {
      {"an item whose Next is itself",
       OnePage("/Outlines 5 0 R", "<< /Type /Outlines /First 4 0 R /Last 4 0 R >>"),
       true,
       {4, 5}},
      {"Outlines that is no dictionary", OnePage("/Outlines 5 0 R", "[1 2 3]"), true, {5}},
      {"no outline at all", OnePage("", "null"), false, {}},
  };
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(folder / "in.pdf", c.file);
    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(folder / "in.pdf"));
    std::vector<std::string> read;
    // Taken before GetOutlines, which builds the outline on first use, so these are the objects as
    // the file had them.
    for (const int number : c.kept) read.push_back(ObjectText(document, number));
    PDFOutlineHierarchy* outline = document.GetOutlines();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->HasItems());
    // Showing an empty outline is not enough: the set-aside must be recorded once, and a file
    // without an outline must record none.
    EXPECT_EQ(document.GetPDFFile().CountRepairs(FileRepair::Kind::OutlineSetAside), c.written ? 1u : 0u);
    // Saved twice: the outline read anew after the first save is set aside again.
    for (int round = 0; round < 2; ++round) {
      SaveContext context;
      ASSERT_EQ(document.Save(folder / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
      // This call also builds the outline again, so the second round saves a document whose
      // outline was looked at and not one left untouched.
      EXPECT_EQ(document.GetOutlines()->HasItems(), false);
    }
    KeloTest::OpenDocument reopened;
    ASSERT_TRUE(reopened.Load(folder / "out.pdf"));
    EXPECT_EQ(reopened.GetPageCount(), 1);
    // The catalog's entry is tested here because HasItems cannot tell the cases apart: an outline
    // set aside looks as empty as a missing one.
    EXPECT_EQ(reopened.GetRoot()->outlines != nullptr, c.written);
    // The objects are looked up under the numbers they had in the source file, so a save that
    // renumbered them would fail here too.
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(ObjectText(reopened, c.kept[i]), read[i]);
  }
}

TEST(DocumentOutlineTest, AnUnreadableOutlineGivesWayToOneBuiltInItsPlace) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "in.pdf",
                      OnePage("/Outlines 5 0 R", "<< /Type /Outlines /First 4 0 R /Last 4 0 R /Count 1 >>"));
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(folder / "in.pdf"));
  PDFOutlineHierarchy* outline = document.GetOutlines();
  ASSERT_FALSE(outline->HasItems());
  // With both arguments null the item goes first under the root. The group is applied directly and
  // not put into the history, as nothing is undone here. It is declared after the document, so it
  // is destroyed before the file whose dictionaries its steps change.
  auto insert = outline->InsertItem(nullptr, nullptr);
  insert->Apply(&document);
  SaveContext context;
  ASSERT_EQ(document.Save(folder / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
  KeloTest::OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(folder / "out.pdf"));
  ASSERT_NE(reopened.GetOutlines(), nullptr);
  EXPECT_TRUE(reopened.GetOutlines()->HasItems());
  // Checked after GetOutlines has built the reopened outline. Before that call the count would be
  // 0 for a broken outline as well.
  EXPECT_EQ(reopened.GetPDFFile().CountRepairs(FileRepair::Kind::OutlineSetAside), 0u);
  // Loop is the title of old item 4. With the catalog leading to the new outline, that item must
  // not be carried into the saved file.
  EXPECT_EQ(KeloTest::ReadFile(folder / "out.pdf").find("(Loop)"), std::string::npos);
}

// GetOutlines is not called before the save, so the outline is not built and no set-aside takes
// place.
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
