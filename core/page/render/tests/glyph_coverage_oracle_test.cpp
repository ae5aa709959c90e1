// Glyphs too large for a kept coverage mask keep the exact-area coverage of smaller ones: forty
// letters squeezed into stems about a pixel wide and taller than such a mask each carry the ink
// pdftoppm gives them, whatever their place across a pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace glyph_coverage_oracle_test {
namespace {

// Forty "l" of Helvetica at 760 points squeezed to 2 %: stems of about 1.3 pixels at 72 dpi, each
// glyph over 540 pixels tall.
std::string ThinStemsPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 700 640] /Contents 4 0 R /Resources << /Font << /F1 5 0 "
                "R >> >> >>");
  pdf.AddStream(4, "", "BT /F1 760 Tf 2 Tz 10 60 Td (" + std::string(40, 'l') + ") Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// The ink (255 minus red) of each run of inked pixels across the middle row.
std::vector<int> StemInk(const KeloTest::PageImage& image) {
  std::vector<int> stems;
  int ink = 0;
  const std::size_t row = static_cast<std::size_t>(image.height / 2) * static_cast<std::size_t>(image.width);
  for (int x = 0; x < image.width; ++x) {
    const int value = 255 - static_cast<int>((image.pixels[row + static_cast<std::size_t>(x)] >> 16) & 0xFF);
    if (value > 0) {
      ink += value;
    } else if (ink > 0) {
      stems.push_back(ink);
      ink = 0;
    }
  }
  if (ink > 0) stems.push_back(ink);
  return stems;
}

TEST(GlyphCoverageOracleTest, ThinStemsOfLargeGlyphsCarryTheInkPdftoppmGivesThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "stems.pdf";
  KeloTest::WriteFile(pdf, ThinStemsPdf());
  KeloTest::OpenDocument document(EngineServices());
  ASSERT_TRUE(document.Load(pdf));
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::string r = std::to_string(dpi);
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", r, "-png", "-singlefile", pdf.string(), (folder / "pp").string()})
                    .Succeeded());
    ASSERT_TRUE(KeloTest::RunTool("mutool", {"draw", "-q", "-r", r, "-o", (folder / "mu.png").string(), pdf.string()})
                    .Succeeded());
    const KeloTest::PageImage poppler = KeloTest::LoadPageImage(folder / "pp.png");
    const KeloTest::PageImage mupdf = KeloTest::LoadPageImage(folder / "mu.png");
    ASSERT_FALSE(poppler.pixels.empty());

    const int width = static_cast<int>(std::ceil(700.0 * dpi / 72.0)),
              height = static_cast<int>(std::ceil(640.0 * dpi / 72.0));
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                     static_cast<float>(dpi), static_cast<float>(dpi));
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    ASSERT_TRUE(document.Draw(0, target, RenderTest::ZoomForDpi(dpi), 0.0f, Math::Matrix(), true, true));
    target->EndPaint();
    const KeloTest::PageImage ours = KeloTest::ToPageImage(bitmap);

    const std::vector<int> expected = StemInk(poppler), got = StemInk(ours);
    ASSERT_EQ(expected.size(), 40u);
    ASSERT_EQ(got.size(), expected.size());
    // Sampled coverage would give a stem between an eighth of a pixel more and less, by where it
    // falls across its pixels.
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], expected[i], expected[i] / 100) << "stem " << i;
    }
    for (const auto* reference : {&poppler, &mupdf}) {
      const auto comparison = KeloTest::ComparePages(*reference, ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace glyph_coverage_oracle_test
}  // namespace Core
