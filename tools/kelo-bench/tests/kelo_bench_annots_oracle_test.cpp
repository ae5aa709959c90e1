// kelo-bench render --annots draws annotations as pdftoppm does: the widgets of two form samples
// and a page of square, free-text and stamp annotations whose appearances are turned, off the
// origin, hidden or not for viewing; without --annots pages match pdftoppm -hide-annotations.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_annots_oracle_test {
namespace {

namespace fs = std::filesystem;

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Annotations with appearances over a grey page background.
std::string AppearancesPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R "
                "/Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] >>");
  pdf.AddObject(4, Stream("", "0.8 g 0 0 300 20 re f"));
  // A square: its form's box off the origin.
  pdf.AddObject(10, "<< /Type /Annot /Subtype /Square /Rect [20 200 120 260] /F 4 /AP << /N 20 0 R >> >>");
  pdf.AddObject(20, Stream("/Type /XObject /Subtype /Form /BBox [50 50 150 110]",
                           "1 0 0 RG 4 w 52 52 96 56 re S 0 0 1 rg 70 70 20 20 re f"));
  // A free text: its form turned a quarter.
  pdf.AddObject(11,
                "<< /Type /Annot /Subtype /FreeText /Rect [160 150 220 270] /DA (/Helv 12 Tf 0 g) "
                "/AP << /N 21 0 R >> >>");
  pdf.AddObject(21, Stream("/Type /XObject /Subtype /Form /BBox [0 0 120 60] /Matrix [0 1 -1 0 0 0]",
                           "0 0.6 0 rg 0 0 120 60 re f 1 g 10 10 40 20 re f"));
  // A stamp in two states, the second current.
  pdf.AddObject(12,
                "<< /Type /Annot /Subtype /Stamp /Rect [20 40 140 120] /AS /Two "
                "/AP << /N << /One 22 0 R /Two 23 0 R >> >> >>");
  pdf.AddObject(22, Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 40]", "0 g 0 0 60 40 re f"));
  pdf.AddObject(23, Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 40]",
                           "0.9 0.4 0 rg 0 0 60 40 re f 0 g 5 5 m 55 35 l 5 35 l h f"));
  // Hidden and not for viewing: neither shows.
  pdf.AddObject(13, "<< /Type /Annot /Subtype /Square /Rect [200 40 260 100] /F 2 /AP << /N 22 0 R >> >>");
  pdf.AddObject(14, "<< /Type /Annot /Subtype /Stamp /Rect [230 40 290 100] /F 36 /AP << /N 22 0 R >> >>");
  pdf.AddXrefSection("/Size 24 /Root 1 0 R");
  return pdf.Bytes();
}

int PageCount(const fs::path& pdf) {
  const auto result = KeloTest::RunTool("qpdf", {"--show-npages", pdf.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  return result.Succeeded() ? std::stoi(result.output) : 0;
}

// Every page drawn by render --all (with or without --annots) beside pdftoppm's (with or without
// -hide-annotations) at each resolution. pdftoppm writes uncompressed TIFF: compressing PNG took
// most of its time.
void ExpectPagesLikePdftoppm(const fs::path& pdf, const fs::path& folder, bool annotations,
                             const std::vector<int>& resolutions) {
  const int pages = PageCount(pdf);
  ASSERT_GT(pages, 0);
  for (const int dpi : resolutions) {
    const std::string tag = (annotations ? "annots-" : "plain-") + std::to_string(dpi);
    std::vector<std::string> arguments = {"render",
                                          pdf.string(),
                                          "--all",
                                          "--dpi",
                                          std::to_string(dpi),
                                          "--out",
                                          (folder / ("ours-" + tag + "-%d.png")).string()};
    if (annotations) arguments.push_back("--annots");
    const auto rendered = Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
    ASSERT_EQ(rendered.exitStatus, 0) << rendered.errors;
    std::vector<std::string> reference = {"-r", std::to_string(dpi), "-tiff", pdf.string(),
                                          (folder / ("reference-" + tag)).string()};
    if (!annotations) reference.insert(reference.begin(), "-hide-annotations");
    const auto result = KeloTest::RunTool("pdftoppm", reference);
    ASSERT_TRUE(result.Succeeded()) << result;
    const int digits = static_cast<int>(std::to_string(pages).size());
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE(pdf.filename().string() + " page " + std::to_string(page) + " " + tag);
      std::string number = std::to_string(page);
      number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
      const auto comparison = KeloTest::ComparePages(folder / ("reference-" + tag + "-" + number + ".tif"),
                                                     folder / ("ours-" + tag + "-" + std::to_string(page) + ".png"));
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

class KeloBenchAnnotsOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KeloBenchAnnotsOracleTest, WidgetsRenderLikePdftoppmAndPagesWithoutThemLikeHiddenAnnotations) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  // At 72 dpi pdftoppm snaps hairlines (the widgets' borders) and small text to whole pixels, which
  // our drawing does not do, with or without annotations: the samples are compared at 150.
  ExpectPagesLikePdftoppm(sample, scratch.Path(), true, {150});
  ExpectPagesLikePdftoppm(sample, scratch.Path(), false, {150});
}

INSTANTIATE_TEST_SUITE_P(Forms, KeloBenchAnnotsOracleTest,
                         ::testing::Values("form-checkbox.pdf", "form-text-js-qdf.pdf"));

TEST(KeloBenchAppearancesOracleTest, TurnedMovedHiddenAndStateAppearancesRenderLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "appearances.pdf";
  KeloTest::WriteFile(pdf, AppearancesPdf());
  ExpectPagesLikePdftoppm(pdf, scratch.Path(), true, {72, 150});
  ExpectPagesLikePdftoppm(pdf, scratch.Path(), false, {72, 150});
}

}  // namespace
}  // namespace kelo_bench_annots_oracle_test
