// One ruler: its tick steps per unit and zoom, labels, pixel conversion, what it draws in each
// mode, and what it leaves alone without a length, a scale or a face.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/page/rulers/horizontal_ruler.h"
#include "core/page/rulers/rulers.h"
#include "core/page/rulers/tests/fake_ruler_units.h"
#include "core/page/rulers/vertical_ruler.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "platform/wide_path.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace ruler_test {
namespace {

using RulerTest::FakeRulerUnits;

constexpr std::uint32_t kGrey = 0xE6E6E6u;

struct Picture {
  explicit Picture(int width = 400, int height = 23, std::uint32_t argb = 0xFF808080u) {
    bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                96.0f, 96.0f);
    bitmap->ColorFill(nullptr, argb);
    target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  }
  KeloTest::PageImage Image() const { return KeloTest::ToPageImage(bitmap); }
  std::shared_ptr<Graphics::Bitmap> bitmap;
  std::shared_ptr<Graphics::RenderTarget> target;
};

bool Dark(std::uint32_t pixel) {
  return (pixel >> 16 & 0xFF) < 160 && (pixel >> 8 & 0xFF) < 160 && (pixel & 0xFF) < 160;
}

int InkIn(const KeloTest::PageImage& image, int left, int top, int right, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ink += Dark(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
  return ink;
}

template <class R>
void Paint(R& ruler, Picture& picture) {
  picture.target->BeginPaint();
  ruler.Draw(picture.target, Graphics::Matrix());
  picture.target->EndPaint();
}

TEST(RulerTest, StepsPerUnitAndZoomAt96Dpi) {
  struct Case {
    int unit;
    float zoom;
    float pixels;
    float value;
  };
  const Case cases[] = {
      {RulerUnits::kInch, 25, 30.0f, 1.25f},
      {RulerUnits::kInch, 100, 24.0f, 0.25f},
      {RulerUnits::kInch, 400, 24.0f, 0.0625f},
      {RulerUnits::kPoint, 25, 25.0f, 75.0f},
      {RulerUnits::kPoint, 100, 26.666668f, 20.0f},
      {RulerUnits::kPoint, 400, 26.666668f, 5.0f},
      {RulerUnits::kUnit, 100, 26.666668f, 20.0f},
      {RulerUnits::kMillimetre, 25, 28.346457f, 30.0f},
      {RulerUnits::kMillimetre, 100, 37.795277f, 10.0f},
      {RulerUnits::kMillimetre, 400, 37.795277f, 2.5f},
      {RulerUnits::kCentimetre, 25, 23.622047f, 2.5f},
      {RulerUnits::kCentimetre, 100, 37.795277f, 1.0f},
      {RulerUnits::kCentimetre, 400, 37.795277f, 0.25f},
  };
  FakeRulerUnits units;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " at " << c.zoom << " %");
    units.unit = c.unit;
    const float pixelsPerUnit = c.zoom * 0.96f * units.Convert(c.unit, RulerUnits::kInch, 1.0f);
    const Ruler::Step step = Ruler::ChooseStep(pixelsPerUnit);
    EXPECT_NEAR(step.pixels, c.pixels, 1e-3);
    EXPECT_FLOAT_EQ(step.value, c.value);
  }
  // No length gives no step, however it is missing.
  for (const float nothing : {0.0f, -3.0f, NAN, INFINITY, 1e-30f}) {
    SCOPED_TRACE(nothing);
    EXPECT_EQ(Ruler::ChooseStep(nothing).pixels, 0.0f);
  }
}

TEST(RulerTest, LabelsAreWrittenForWholeValuesOnly) {
  struct Case {
    float value;
    const wchar_t* label;
  };
  const Case cases[] = {{2.5f, L""},  {3.0f, L"3"},   {0.0f, L"0"}, {25.0f, L"25"},
                        {0.25f, L""}, {-1.0f, L"-1"}, {1e-7f, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Ruler::FormatLabel(c.value), c.label);
  }
}

TEST(RulerTest, PositionsAndPixelsConvertThroughTheZoom) {
  struct Case {
    float dpi;
    float zoom;
    float position;
    int pixel;
  };
  // Origin 50; a position counts pixels at 100 %.
  const Case cases[] = {
      {96, 100, 10, 60}, {96, 250, 10, 75}, {96, 25, 100, 75}, {120, 100, 10, 60}, {96, 33.3f, 300, 150},
  };
  auto units = std::make_shared<FakeRulerUnits>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi at " << c.zoom << " %");
    HorizontalRuler ruler(units, c.dpi);
    ruler.SetGeometry(300, 50.0f, 400.0f, 50.0f, 400.0f, 27, c.zoom);
    EXPECT_EQ(ruler.ToPixel(c.position), c.pixel);
    EXPECT_NEAR(ruler.FromPixel(c.pixel), c.position, 100.0f / c.zoom);
  }
  // Without a scale every position lies at the origin and every pixel at position 0.
  for (const auto& [dpi, zoom] : {std::pair{0.0f, 100.0f}, std::pair{96.0f, 0.0f}, std::pair{0.4f, 100.0f}}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi at " << zoom << " %");
    HorizontalRuler ruler(units, dpi);
    ruler.SetGeometry(300, 50.0f, 400.0f, 50.0f, 400.0f, 27, zoom);
    EXPECT_EQ(ruler.ToPixel(10.0f), 50);
    EXPECT_EQ(ruler.FromPixel(70), 0.0f);
  }
}

TEST(RulerTest, GeometryMarksChangesUntilTheBackgroundIsDrawn) {
  auto units = std::make_shared<FakeRulerUnits>();
  HorizontalRuler ruler(units, 96.0f);
  EXPECT_FLOAT_EQ(ruler.GetZoom(), 100.0f);
  ruler.SetGeometry(300, 50.0f, 400.0f, 50.0f, 400.0f, 27, 100.0f);
  EXPECT_TRUE(ruler.IsChanged());
  EXPECT_TRUE(ruler.IsLengthChanged());
  ruler.SetGeometry(300, 50.0f, 400.0f, 50.0f, 400.0f, 27, 100.0f);
  EXPECT_FALSE(ruler.IsChanged());
  EXPECT_FALSE(ruler.IsLengthChanged());
  ruler.SetGeometry(300, 51.0f, 400.0f, 50.0f, 400.0f, 27, 100.0f);
  EXPECT_TRUE(ruler.IsChanged());
  EXPECT_FALSE(ruler.IsLengthChanged());
  ruler.SetMode(1);
  EXPECT_TRUE(ruler.IsChanged());
  ruler.SetMode(0);
  ruler.SetMode(0);
  EXPECT_FALSE(ruler.IsChanged());

  // Length 0: the flag is cleared, nothing is drawn, not even the background.
  ruler.SetGeometry(0, 50.0f, 400.0f, 50.0f, 400.0f, 27, 100.0f);
  ruler.SetBackgroundColor(0xFFE6E6E6u);
  Picture picture;
  Paint(ruler, picture);
  EXPECT_FALSE(ruler.IsChanged());
  EXPECT_TRUE(ruler.IsLengthChanged());
  for (const std::uint32_t pixel : picture.Image().pixels) ASSERT_EQ(pixel, 0x808080u);
  ruler.SetGeometry(300, 50.0f, 400.0f, 50.0f, 400.0f, 27, 100.0f);
  Paint(ruler, picture);
  EXPECT_FALSE(ruler.IsLengthChanged());
}

// Ticks in rows 4..5 and 16..18 and labels between them, for the cases where the scale cannot be
// drawn or the face is missing.
TEST(RulerTest, WithoutScaleNoTicksWithoutFaceNoLabels) {
  KELO_REQUIRE_FILE(RulerTest::kDejaVuSans);
  struct Case {
    const char* name;
    float dpi;
    float zoom;
    bool face;
    bool ticks;
    bool labels;
  };
  const Case cases[] = {
      {"scale and face", 96, 100, true, true, true},
      {"no face", 96, 100, false, true, false},
      {"zoom 0", 96, 0, true, false, false},
      {"dpi 0", 0, 100, true, false, false},
  };
  auto units = std::make_shared<FakeRulerUnits>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HorizontalRuler ruler(units, c.dpi);
    ruler.SetBackgroundColor(0xFFE6E6E6u);
    ruler.SetFont(L"Tahoma", c.face ? RulerTest::DejaVuLookup()(L"Tahoma") : nullptr);
    ruler.SetGeometry(400, 40.0f, 440.0f, 40.0f, 440.0f, 17, c.zoom);
    Picture picture;
    Paint(ruler, picture);
    const KeloTest::PageImage image = picture.Image();
    // Background outside the band, white in it.
    EXPECT_EQ(image.pixels[2 * 400 + 5], kGrey);
    EXPECT_EQ(image.pixels[10 * 400 + 100], 0xFFFFFFu);
    EXPECT_EQ(InkIn(image, 0, 4, 400, 6) > 0, c.ticks);
    EXPECT_EQ(InkIn(image, 0, 16, 400, 19) > 0, c.ticks);
    EXPECT_EQ(InkIn(image, 0, 7, 400, 15) > 0, c.labels);
    EXPECT_EQ(InkIn(image, 0, 0, 400, 4) + InkIn(image, 0, 19, 400, 23), 0);
  }
}

// The print preview's ruler: no background, no band, only the arrows and the dimension.
TEST(RulerTest, DimensionModeDrawsOnlyArrowsAndTheSizeWithItsUnit) {
  KELO_REQUIRE_FILE(RulerTest::kDejaVuSans);
  struct Probe : HorizontalRuler {
    Probe(std::shared_ptr<const RulerUnits> units, float dpi) : HorizontalRuler(std::move(units), dpi) {}
    using HorizontalRuler::DimensionLabel;
  };
  auto units = std::make_shared<FakeRulerUnits>();
  struct Case {
    int unit;
    const wchar_t* label;
  };
  for (const Case& c : {Case{RulerUnits::kInch, L"8.5 in"}, Case{RulerUnits::kMillimetre, L"215.9 mm"},
                        Case{RulerUnits::kPoint, L"612 pt"}}) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit);
    units->unit = c.unit;
    Probe ruler(units, 96.0f);
    ruler.SetBackgroundColor(0xFFE6E6E6u);
    ruler.SetFont(L"Tahoma", RulerTest::DejaVuLookup()(L"Tahoma"));
    ruler.SetMode(1);
    // The origin rectangle of the print preview is in inches: 8.5 wide.
    ruler.SetGeometry(380, 0.0f, 8.5f, 10.0f, 370.0f, 0, 100.0f);
    EXPECT_EQ(ruler.DimensionLabel(), c.label);
    Picture picture(400, 40);
    Paint(ruler, picture);
    const KeloTest::PageImage image = picture.Image();
    int grey = 0;
    int other = 0;
    for (const std::uint32_t pixel : image.pixels) {
      grey += pixel == 0x808080u;
      other += pixel != 0x808080u;
    }
    EXPECT_GT(grey, 400 * 40 * 3 / 4);
    // Arrow shafts along the band's middle (y 11.5) at both ends.
    EXPECT_GT(InkIn(image, 0, 10, 30, 13), 0);
    EXPECT_GT(InkIn(image, 330, 10, 361, 13), 0);
    // The label stays inside the 23-pixel strip: below it the picture is untouched.
    for (int y = Ruler::kThickness; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * image.width + x)], 0x808080u) << x << "," << y;
    for (const std::uint32_t pixel : image.pixels) EXPECT_NE(pixel, kGrey);
  }
}

// A page flush with the corner box: its "0" is moved off the box whole rather than centred on
// a tick the box hides half of. The ink of the label's rows beside the box, against the same "0"
// on a page well inside the view.
TEST(RulerTest, TheFirstLabelIsDrawnWhollyBesideTheCornerBox) {
  KELO_REQUIRE_FILE(RulerTest::kDejaVuSans);
  constexpr int kSize = 300;
  constexpr int kStrip = Rulers::kThickness;
  auto units = std::make_shared<FakeRulerUnits>();
  // Ink in the label rows between two view coordinates along the ruler; the next label is a
  // whole inch (96 pixels) on.
  auto labelInk = [&](float start, bool horizontal, int from, int to) {
    Rulers rulers(units, 96.0f, RulerTest::DejaVuLookup());
    rulers.SetAppearance(0xFFE6E6E6u, L"Tahoma");
    const Math::Rectangle page(start, start, start + 200.0f, start + 200.0f);
    rulers.Layout(kSize, kSize, page, page, 100.0f);
    Picture picture(kSize, kSize, 0xFFFAFAFAu);
    picture.target->BeginPaint();
    rulers.Draw(picture.target, Graphics::Matrix());
    picture.target->EndPaint();
    const KeloTest::PageImage image = picture.Image();
    return horizontal ? InkIn(image, from, 7, to, 16) : InkIn(image, 7, from, 16, to);
  };
  for (const bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    const int whole = labelInk(100.0f, horizontal, 88, 112);
    ASSERT_GT(whole, 0);
    for (const float start : {kStrip + 1.0f, kStrip + 3.0f}) {
      SCOPED_TRACE(start);
      EXPECT_GE(labelInk(start, horizontal, kStrip, static_cast<int>(start) + 16) * 10, whole * 9);
    }
  }
}

// Both rulers of a 612 x 792 point page, drawn into a PNG as the view draws them: a tick in rows
// 4..5 and 16..18 (columns for the vertical ruler) at every step, numbers only at whole values.
TEST(RulerTest, TicksFallOnTheStepsOfEachUnitAndZoom) {
  KELO_REQUIRE_FILE(RulerTest::kDejaVuSans);
  struct Case {
    int unit;
    float zoom;
    double pixels;
    double value;
  };
  const Case cases[] = {
      {RulerUnits::kInch, 100, 24.0, 0.25},          {RulerUnits::kInch, 250, 30.0, 0.125},
      {RulerUnits::kPoint, 100, 80.0 / 3.0, 20.0},   {RulerUnits::kPoint, 250, 100.0 / 3.0, 10.0},
      {RulerUnits::kMillimetre, 100, 37.795276, 10}, {RulerUnits::kMillimetre, 250, 23.622047, 2.5},
  };
  constexpr int kWidth = 1000;
  constexpr int kHeight = 700;
  const float left = 40.0f;
  const float top = 30.0f;
  KeloTest::ScratchFolder folder;
  auto units = std::make_shared<FakeRulerUnits>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " at " << c.zoom << " %");
    units->unit = c.unit;
    Rulers rulers(units, 96.0f, RulerTest::DejaVuLookup());
    rulers.SetAppearance(0xFFE6E6E6u, L"Tahoma");
    const float scale = 96.0f / 72.0f * c.zoom / 100.0f;
    const Math::Rectangle page(left, top, left + 612.0f * scale, top + 792.0f * scale);
    rulers.Layout(kWidth, kHeight, page, page, c.zoom);
    Picture picture(kWidth, kHeight, 0xFFFAFAFAu);
    picture.target->BeginPaint();
    rulers.Draw(picture.target, Graphics::Matrix());
    picture.target->EndPaint();
    const auto png = folder / "rulers.png";
    picture.bitmap->SaveToFile(Platform::FromPath(png));
    const KeloTest::PageImage image = KeloTest::LoadPageImage(png);
    ASSERT_EQ(image.width, kWidth);

    // The top band starts at the page's left edge (row 15 lies between numbers and ticks).
    EXPECT_EQ(image.pixels[15 * kWidth + static_cast<int>(left) + 2], 0xFFFFFFu);
    EXPECT_EQ(image.pixels[15 * kWidth + static_cast<int>(left) - 2], kGrey);

    // (along, across) as an image pixel for either ruler.
    for (const bool horizontal : {true, false}) {
      SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
      const float origin = horizontal ? left : top;
      const double end = horizontal ? page.right : page.bottom;
      const int length = horizontal ? kWidth : kHeight;
      auto at = [&](int along, int across) {
        return image.pixels[static_cast<std::size_t>(horizontal ? across * kWidth + along : along * kWidth + across)];
      };
      int ticks = 0;
      for (int k = 0;; ++k) {
        const double t = origin + k * c.pixels;
        if (t > end || t >= length) break;
        const double value = k * c.value;
        const int expected = static_cast<int>(std::floor(t + 0.5));
        SCOPED_TRACE(testing::Message() << "tick " << k << " at " << t);
        for (const int across : {4, 5, 16, 17, 18}) EXPECT_TRUE(Dark(at(expected, across)));
        for (const int across : {4, 5, 16, 17, 18}) {
          EXPECT_FALSE(Dark(at(expected - 2, across)));
          EXPECT_FALSE(Dark(at(expected + 2, across)));
        }
        int labelInk = 0;
        for (int along = expected - 3; along <= expected + 3; ++along)
          for (int across = 7; across < 16; ++across) labelInk += Dark(at(along, across));
        EXPECT_EQ(labelInk > 0, value == std::floor(value));
        ++ticks;
      }
      EXPECT_GT(ticks, 10);
    }
  }
}

}  // namespace
}  // namespace ruler_test
}  // namespace Core
