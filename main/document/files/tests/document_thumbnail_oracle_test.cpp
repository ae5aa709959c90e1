// The picture the program keeps of each document's first page, against pdftoppm's drawing at
// the same size.

#include <gtest/gtest.h>

#include "main/document/controller/thumbnail_key.h"
#include "main/document/files/pdf_document.h"
#include "main/document/program/program_document_services.h"
#include "main/document/tests/fake_document_ui.h"
#include "platform/wide_path.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace document_thumbnail_oracle_test {
namespace {

TEST(DocumentThumbnailOracleTest, DrawsTheFirstPageFittedInto200By150OnceUnlessForced) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder scratch;
  DocumentTest::FakeUi ui;
  Documents::PDFDocument document(ui, Documents::ProgramDocumentServices());
  ASSERT_TRUE(document.Load(sample));
  const auto folder = scratch / "Thumbnails";
  const auto file = folder / std::to_string(Documents::ThumbnailKey(Platform::FromPath(sample)));

  EXPECT_FALSE(document.SaveThumbnail(folder, L"", true));
  ASSERT_TRUE(document.SaveThumbnail(folder, Platform::FromPath(sample), false));
  // A Letter page: 150 high, 150 × 612 / 792 wide.
  const KeloTest::PageImage picture = KeloTest::LoadPageImage(file);
  EXPECT_EQ(picture.width, 116);
  EXPECT_EQ(picture.height, 150);
  const auto reference = scratch / "reference";
  const auto tool = KeloTest::RunTool("pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-scale-to-x", "116",
                                                   "-scale-to-y", "150", sample.string(), reference.string()});
  ASSERT_TRUE(tool.Succeeded()) << tool;
  const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(reference.string() + ".png"), picture);
  // Text at a seventh of its size is a few grey pixels that anti-aliasing places differently, so
  // the ink is compared by amount rather than pixel by pixel.
  EXPECT_TRUE(comparison.sizesMatch);
  EXPECT_LE(comparison.differing, comparison.compared / 100) << comparison.Describe();
  EXPECT_LE(comparison.rms, 8.0) << comparison.Describe();
  EXPECT_GT(comparison.candidateInk * 4, comparison.referenceInk * 3) << comparison.Describe();
  EXPECT_LT(comparison.candidateInk * 3, comparison.referenceInk * 4) << comparison.Describe();

  // An existing picture stays unless forced.
  std::filesystem::resize_file(file, 10);
  EXPECT_FALSE(document.SaveThumbnail(folder, Platform::FromPath(sample), false));
  EXPECT_EQ(std::filesystem::file_size(file), 10u);
  EXPECT_TRUE(document.SaveThumbnail(folder, Platform::FromPath(sample), true));
  EXPECT_EQ(KeloTest::LoadPageImage(file).width, 116);
}

}  // namespace
}  // namespace document_thumbnail_oracle_test
