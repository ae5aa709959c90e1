// A page of every kind of /Annots entry (annotations of each family, a reply and a group member,
// a pop-up under an annotation type without a class, subtypes without a class, one held directly,
// an indirect Rect, a repeated reference, an annotation that fails to load) read, one annotation
// deleted, saved, restored by undo and saved again: qpdf and mutool read every other entry back
// unchanged and once.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace annotations_manager_oracle_test {
namespace {

// Annotation objects of the fixture by number.
const std::map<int, std::string> kAnnotations = {
    {10, "<< /Type /Annot /Subtype /Text /Rect [20 700 40 720] /Contents (Note) /NM (note-1) /F 4 >>"},
    {11, "<< /Type /Annot /Subtype /Text /Rect [20 650 40 670] /IRT 10 0 R /Contents (Reply) >>"},
    {12, "<< /Type /Annot /Subtype /Text /Rect [20 600 40 620] /IRT 10 0 R /RT /Group >>"},
    {13,
     "<< /Type /Annot /Subtype /Highlight /Rect [100 700 200 712] /QuadPoints [100 712 200 712 100 700 200 700] "
     "/C [1 1 0] >>"},
    {14, "<< /Type /Annot /Subtype /Link /Rect [100 600 200 620] /Border [0 0 0] /A << /S /URI /URI (https://x) >> >>"},
    {15, "<< /Type /Annot /Subtype /FreeText /Rect [100 500 250 540] /DA (/Helv 10 Tf 0 g) /Popup 16 0 R >>"},
    {16, "<< /Type /Annot /Subtype /Popup /Rect [260 500 400 560] /Parent 15 0 R >>"},
    {17, "<< /Type /Annot /Subtype /TrapNet /Rect [0 0 612 792] /LastModified (D:20200101000000Z) >>"},
    {18, "<< /Type /Annot /Subtype /KeloUnknown /Rect [300 300 320 320] /Extra [1 2 3] >>"},
    {19, "<< /Type /Annot /Subtype /Widget /FT /Btn /T (check) /Rect [300 200 320 220] /F 4 >>"},
    {20, "<< /Type /Annot /Subtype /Square /Rect 21 0 R /Border [0 0 1.5] >>"},
    {21, "[400 400 450 450]"},
    {22, "<< /Type /Annot /Subtype /Circle /Rect [400 300 450 350] /OC 23 0 R >>"},
    {23, "<< /Type /OCMD /OCGs [5] >>"},
};
constexpr const char* kDirectUnknown = "<< /Type /Annot /Subtype /KeloDirect /Rect [0 0 5 5] >>";
// 10 is named twice.
const std::string kAnnots = "[10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R " +
                            std::string(kDirectUnknown) + " 19 0 R 10 0 R 20 0 R 22 0 R]";

std::string FixturePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots 4 0 R >>");
  pdf.AddObject(4, kAnnots);
  for (const auto& [number, body] : kAnnotations) pdf.AddObject(number, body);
  pdf.AddXrefSection("/Size 24 /Root 1 0 R");
  return pdf.Bytes();
}

// The references of mutool's print of the page's /Annots, and its direct dictionaries' subtypes.
std::vector<std::string> AnnotsEntries(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/1/Annots"});
  EXPECT_TRUE(shown.Succeeded()) << shown;
  static const std::regex kEntry(R"((\d+) 0 R|/Subtype\s*/(\w+))");
  std::vector<std::string> entries;
  for (auto it = std::sregex_iterator(shown.output.begin(), shown.output.end(), kEntry); it != std::sregex_iterator();
       ++it)
    entries.push_back((*it)[1].matched ? (*it)[1].str() : "/" + (*it)[2].str());
  return entries;
}

class AnnotationsManagerOracleTest : public ::testing::Test {
 protected:
  void ExpectUnchanged(const KeloTest::Json& before, const std::filesystem::path& saved, int skip = 0) {
    const KeloTest::Json after = KeloTest::QpdfObjectsReport(saved);
    ASSERT_FALSE(after.is_null());
    for (const auto& [number, body] : kAnnotations) {
      if (number == skip) continue;
      const std::string key = "obj:" + std::to_string(number) + " 0 R";
      EXPECT_EQ(after[key], before[key]) << key;
    }
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(AnnotationsManagerOracleTest, EveryEntryButTheDeletedOneGoesBackUnchangedAndOnceAndUndoBringsItBack) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const auto source = folder_ / "annots.pdf";
  auto document = AnnotationTest::OpenBytes(source, FixturePdf());
  ASSERT_TRUE(document);
  AnnotationsManager& manager = AnnotationTest::ManagerOf(*document, 0);
  // Classes of their own come with later families: the markups (and the rest) load plain.
  EXPECT_EQ(manager.GetMarkups().size(), 5u);  // 10 11 12 13 20 (22 fails to load)
  EXPECT_EQ(manager.GetLinks().size(), 1u);
  EXPECT_EQ(manager.GetWidgets().size(), 1u);
  ASSERT_EQ(manager.GetOthers().size(), 4u);  // 15 17 18 direct
  EXPECT_EQ(manager.GetKeptEntryCount(), 2u);  // the pop-up 16 and the broken 22
  // The indirect Rect, resolved; a square shows its frame widened by its border's width.
  EXPECT_EQ(manager.GetMarkups()[4]->GetRect(), Math::Rectangle(398.5, 451.5, 451.5, 398.5));
  std::shared_ptr<Annotation> trapNet = manager.GetOthers()[1];
  ASSERT_EQ(trapNet->GetKind(), Annotation::kTrapNet);
  EXPECT_EQ(trapNet->GetDisplayName(), L"Annotation");

  // The callback runs after the mark changed.
  std::vector<bool> calls;
  CDelete_Annotation_Action remove(0, 0, trapNet, [&] { calls.push_back(trapNet->IsDeleted()); });
  remove.Apply(document.get());
  EXPECT_EQ(calls, std::vector<bool>{true});
  const auto deleted = folder_ / "deleted.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*document, deleted)) << document->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(deleted));
  const std::vector<std::string> expected = {"10", "11", "12",          "13", "14", "15",
                                             "16", "18", "/KeloDirect", "19", "20", "22"};
  EXPECT_EQ(AnnotsEntries(deleted), expected);
  const KeloTest::Json before = KeloTest::QpdfObjectsReport(source);
  ASSERT_FALSE(before.is_null());
  ExpectUnchanged(before, deleted, 17);

  remove.Revert(document.get());
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  const auto restored = folder_ / "restored.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*document, restored)) << document->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(restored));
  std::vector<std::string> all = expected;
  all.insert(all.begin() + 7, "17");
  EXPECT_EQ(AnnotsEntries(restored), all);
  ExpectUnchanged(before, restored);
}

}  // namespace
}  // namespace annotations_manager_oracle_test
}  // namespace Core
