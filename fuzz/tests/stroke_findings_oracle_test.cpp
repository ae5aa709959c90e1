// The stroking inputs of the fuzz regressions whose curves reach 5e13 units away, drawn as
// pdftoppm draws what of them is visible, at 72 and 150 dpi.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace stroke_findings_oracle_test {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Graphics::Bitmap> Draw(const fs::path& pdf, int dpi) {
  KeloTest::OpenDocument document(Core::EngineServices());
  if (!document.Load(pdf)) return nullptr;
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  const float zoom =
      static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
  const Math::Point size = page.GetRotatedSize();
  const Graphics::Size<int> pixels(static_cast<int>(std::ceil(static_cast<double>(size.x) * zoom / 100.0 - 0.01)),
                                   static_cast<int>(std::ceil(static_cast<double>(size.y) * zoom / 100.0 - 0.01)));
  auto bitmap = std::make_shared<Graphics::Bitmap>(pixels, Graphics::PixelFormat::PARGB32, static_cast<float>(dpi),
                                                   static_cast<float>(dpi));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  page.Load();
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, false);
  if (!target->EndPaint()) return nullptr;
  return bitmap;
}

// The curve of the stroke-huge-curve inputs, 10 10 m 100 383 5 100 51184700950182.9 681 c, as the
// polyline of its points evaluated in double precision up to where it leaves the page for good:
// the same visible stroke in coordinates every renderer draws exactly. (pdftoppm leaves out the
// stroke of a curve that reaches this far; mutool flattens it into chords that drift by several
// pixels across the page.)
std::string VisibleCurvePdf() {
  const auto at = [](double t, double a, double b, double c, double d) {
    const double u = 1.0 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
  };
  const double x3 = 51184700950182.9;
  // The parameter at which x reaches 2000, well past the page's right edge (x grows with t there).
  double low = 0, high = 1;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    (at(mid, 10, 100, 5, x3) < 2000 ? low : high) = mid;
  }
  std::string content = "10 10 m\n";
  constexpr int kSteps = 4000;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = high * i / kSteps;
    char point[96];
    std::snprintf(point, sizeof point, "%.6f %.6f l\n", at(t, 10, 100, 5, x3), at(t, 10, 383, 100, 681));
    content += point;
  }
  content += "S\n";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89] /Resources << >> /Contents 4 0 R >>");
  pdf.AddStream(4, "", content);
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(StrokeFindingsOracleTest, CurvesReachingFarDrawAsPdftoppmDrawsTheirVisiblePart) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const fs::path folder = fs::path(KELO_SOURCE_DIR) / "fuzz" / "regressions" / "page_draw";
  KeloTest::ScratchFolder scratch;
  const fs::path visibleCurve = scratch / "visible-curve.pdf";
  KeloTest::WriteFile(visibleCurve, VisibleCurvePdf());
  const struct {
    const char* name;
    fs::path reference;  // the file pdftoppm draws for comparison
  } cases[] = {
      {"stroke-huge-curve.pdf", visibleCurve},
      // Eight times the same curve in one path: one stroke over the same stretch.
      {"stroke-huge-curve-x8.pdf", visibleCurve},
      // stroke-clip-slow-min.pdf is left out: its content stream is damaged throughout, and what
      // is read from it differs between readers (pdftoppm and mutool drop most of its operators)
      // before any stroking; its replay bounds the stroking work.
  };
  for (const auto& c : cases) {
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << dpi << " dpi");
      ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", c.reference.string(),
                                                 (scratch / "pp").string()})
                      .Succeeded());
      const auto drawn = Draw(folder / c.name, dpi);
      ASSERT_TRUE(drawn);
      const KeloTest::PageComparison comparison =
          KeloTest::ComparePages(KeloTest::LoadPageImage(scratch / "pp.png"), KeloTest::ToPageImage(drawn));
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      EXPECT_GT(comparison.candidateInk, 0u);
    }
  }
}

}  // namespace
}  // namespace stroke_findings_oracle_test
