// Glyph text over DejaVu Sans (ascender 1901, descender -483, 2048 units per em): where the
// baseline lies, what blanks and a missing face give, and that drawing keeps the transform.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/glyph_text.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/solid_brush.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"

namespace Core {
namespace glyph_text_test {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Canvas {
  Canvas() {
    bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(60, 30), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  }
  bool Blank() const {
    for (const std::uint32_t pixel : KeloTest::ToPageImage(bitmap).pixels)
      if (pixel != 0xFFFFFFu) return false;
    return true;
  }
  std::shared_ptr<Graphics::Bitmap> bitmap;
  std::shared_ptr<Graphics::BitmapRenderTarget> target;
};

TEST(GlyphTextTest, MetricsAndBaselineFollowTheFace) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  CFree_Type library;
  const auto face = library.CreateFaceFromFile(kDejaVuSans);
  ASSERT_TRUE(face);
  EXPECT_FLOAT_EQ(GetAscent1000(*face), 1000.0f / 2048.0f * 1901.0f);
  EXPECT_FLOAT_EQ(GetDescent1000(*face), 1000.0f / 2048.0f * -483.0f);

  Canvas canvas;
  Graphics::RenderTarget& target = *canvas.target;
  // "1" stands on the baseline: (A - D) / U * size below the origin, moved by the transform.
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, 3, 4));
  const Graphics::Rect<float> one = MeasureGlyphText(target, face, 10.0f, L"1");
  EXPECT_FLOAT_EQ(one.bottom, 4.0f + 10.0f * (1901.0f + 483.0f) / 2048.0f);
  EXPECT_GT(one.left, 3.0f);
  // A second glyph widens the box by the first one's advance; a leading blank only moves it.
  const Graphics::Rect<float> eleven = MeasureGlyphText(target, face, 10.0f, L"11");
  const float advance = *face->GetGlyphWidth(FT_Get_Char_Index(face->GetFace(), '1')) / 100.0f;
  EXPECT_NEAR(eleven.right - one.right, advance, 1e-4);
  const Graphics::Rect<float> spaced = MeasureGlyphText(target, face, 10.0f, L" 1");
  const float space = *face->GetGlyphWidth(FT_Get_Char_Index(face->GetFace(), ' ')) / 100.0f;
  EXPECT_NEAR(spaced.left - one.left, space, 1e-4);
  EXPECT_FLOAT_EQ(spaced.bottom, one.bottom);

  for (const std::wstring blank : {L"", L" ", L"   "}) {
    SCOPED_TRACE(blank.size());
    EXPECT_EQ(MeasureGlyphText(target, face, 10.0f, blank), Graphics::Rect<float>());
  }
}

TEST(GlyphTextTest, WithoutAFaceNothingIsDrawnOrMeasured) {
  Canvas canvas;
  Graphics::RenderTarget& target = *canvas.target;
  const Graphics::Matrix moved(2, 0, 0, 2, 5, 6);
  target.BeginPaint();
  target.SetTransform(moved);
  DrawGlyphText(target, std::make_shared<Graphics::SolidBrush>(0xFF000000u), nullptr, 10.0f, L"12");
  EXPECT_EQ(target.GetTransform(), moved);
  EXPECT_EQ(MeasureGlyphText(target, nullptr, 10.0f, L"12"), Graphics::Rect<float>());
  target.EndPaint();
  EXPECT_TRUE(canvas.Blank());
}

TEST(GlyphTextTest, DrawingKeepsTheTransformAndInksWithinAPixelOfTheMeasuredBox) {
  KELO_REQUIRE_FILE(kDejaVuSans);
  CFree_Type library;
  const auto face = library.CreateFaceFromFile(kDejaVuSans);
  ASSERT_TRUE(face);
  Canvas canvas;
  Graphics::RenderTarget& target = *canvas.target;
  const Graphics::Matrix moved(1, 0, 0, 1, 5, 2);
  target.BeginPaint();
  target.SetTransform(moved);
  DrawGlyphText(target, std::make_shared<Graphics::SolidBrush>(0xFF000000u), face, 12.0f, L"48");
  EXPECT_EQ(target.GetTransform(), moved);
  const Graphics::Rect<float> box = MeasureGlyphText(target, face, 12.0f, L"48");
  target.EndPaint();
  ASSERT_FALSE(canvas.Blank());
  const KeloTest::PageImage image = KeloTest::ToPageImage(canvas.bitmap);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixels[static_cast<std::size_t>(y * image.width + x)] == 0xFFFFFFu) continue;
      // Glyphs stand on a whole pixel row (the imaging library's text placement): up to a pixel
      // above their outline's box.
      EXPECT_TRUE(x + 1 > box.left && x < box.right && y + 2 > box.top && y < box.bottom) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace glyph_text_test
}  // namespace Core
