// Clips that are rectangles along the axes make no mask: fills work out the rectangle's coverage
// span by span (and leave out what lies outside it), and come out as through the mask the general
// combination makes of the same rectangle. Turned rectangles and other shapes keep their masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/layer_parameters.h"
#include "graphics/solid_brush.h"
#include "software/sw_clipping.h"
#include "test_glyph_figure.h"

namespace sw_rectangle_clip_test {
namespace {

using namespace Graphics;
using P = Point<float>;

constexpr int kWidth = 53;
constexpr int kHeight = 47;

// The rectangle as a closed figure of six corners (one in the middle of each long side): the same
// area, which the clip cannot take for a rectangle, so it goes through the general combination
// and a mask.
std::shared_ptr<Geometry> SixCorners(const Rect<float>& r) {
  auto geometry = NewShared<Geometry>();
  const float middle = (r.left + r.right) / 2;
  geometry->BeginFigure(P(r.left, r.top));
  geometry->LineTo(P(middle, r.top));
  geometry->LineTo(P(r.right, r.top));
  geometry->LineTo(P(r.right, r.bottom));
  geometry->LineTo(P(middle, r.bottom));
  geometry->LineTo(P(r.left, r.bottom));
  geometry->EndFigureClose();
  return geometry;
}

std::shared_ptr<Geometry> Rectangle(const Rect<float>& r) {
  auto geometry = NewShared<Geometry>();
  geometry->Rectangle(r);
  return geometry;
}

std::vector<std::uint32_t> Pixels(Bitmap& bitmap) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
  bitmap.CopyToMemory(nullptr, pixels.data(), kWidth * 4, kWidth * 4);
  return pixels;
}

struct Clip {
  Rect<float> rect;
  Matrix transform;
};

enum class Fill { Shape, Glyph, InLayer, Translucent };

// Draws the fill through the clips, each rectangle given as `make` builds it.
std::vector<std::uint32_t> Draw(const std::vector<Clip>& clips, Fill fill,
                                std::shared_ptr<Geometry> (*make)(const Rect<float>&)) {
  auto bitmap = NewShared<Bitmap>(Size<int>(kWidth, kHeight), PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0xFF204060u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  for (const Clip& clip : clips) {
    target.SetTransform(clip.transform);
    target.ClipGeometry(make(clip.rect), CombineMode::Intersect);
  }
  target.SetTransform(Matrix());
  auto ellipse = NewShared<Geometry>();
  ellipse->Ellipse(Rect<float>(-4.3f, 2.6f, 49.1f, 51.7f));
  switch (fill) {
    case Fill::Shape: target.FillGeometry(ellipse, NewShared<SolidBrush>(0xFFE0A010u)); break;
    case Fill::Translucent: target.FillGeometry(ellipse, NewShared<SolidBrush>(0x80E0A010u)); break;
    case Fill::Glyph: {
      // A glyph goes to the glyph compositor, which reads the clip row by row.
      auto glyph = TestGlyphFigure();
      glyph->SetStableId(Geometry::NewStableId());
      target.SetTransform(Matrix(40, 0, 0, -40, 3.2f, 44.7f));
      target.FillGeometry(glyph, NewShared<SolidBrush>(0xFF10E0A0u));
      break;
    }
    case Fill::InLayer: {
      LayerParameters layer;
      layer.bound = Rect<float>(0, 0, kWidth, kHeight);
      layer.opacity = 0.7f;
      // A knockout group's shape and alpha take every span, covered or not.
      layer.knockout = true;
      target.BeginLayer(layer);
      target.FillGeometry(ellipse, NewShared<SolidBrush>(0xFFE0A010u));
      target.EndLayer();
      break;
    }
  }
  EXPECT_TRUE(target.EndPaint());
  return Pixels(*bitmap);
}

TEST(SwRectangleClipTest, FillsThroughARectangleComeOutAsThroughItsMask) {
  struct Case {
    const char* what;
    std::vector<Clip> clips;
  };
  const Case cases[] = {
      {"soft edges inside", {{Rect<float>(5.3f, 4.6f, 40.7f, 33.2f), Matrix()}}},
      {"whole pixels", {{Rect<float>(6, 5, 30, 40), Matrix()}}},
      {"reaching past three edges", {{Rect<float>(-7.5f, 20.1f, 90.2f, 100.9f), Matrix()}}},
      {"one pixel wide", {{Rect<float>(20.4f, 1.2f, 21.1f, 45.6f), Matrix()}}},
      {"scaled and mirrored", {{Rect<float>(1, 1, 9, 7), Matrix(-4.1f, 0, 0, 5.3f, 45.2f, -1.9f)}}},
      {"nested, each under its own transform",
       {{Rect<float>(0, 0, 612, 792), Matrix(0.07f, 0, 0, -0.07f, 1.5f, 46.1f)},
        {Rect<float>(2.2f, 3.3f, 30.8f, 40.1f), Matrix()},
        {Rect<float>(10, 10, 16, 16), Matrix(1.5f, 0, 0, 1.5f, 0.4f, 0.2f)}}},
      {"two that leave nothing", {{Rect<float>(1, 1, 10, 10), Matrix()}, {Rect<float>(20, 20, 30, 30), Matrix()}}},
      {"outside the target", {{Rect<float>(-40, -40, -10, -10), Matrix()}}},
  };
  for (const Case& c : cases) {
    for (const Fill fill : {Fill::Shape, Fill::Translucent, Fill::Glyph, Fill::InLayer}) {
      SCOPED_TRACE(testing::Message() << c.what << ", fill " << static_cast<int>(fill));
      EXPECT_EQ(Draw(c.clips, fill, &Rectangle), Draw(c.clips, fill, &SixCorners));
    }
  }
}

TEST(SwRectangleClipTest, OnlyRectanglesAlongTheAxesGoWithoutAMask) {
  struct Case {
    const char* what;
    std::shared_ptr<Geometry> geometry;
    Matrix transform;
    bool rectangle;
  };
  auto circle = NewShared<Geometry>();
  circle->Ellipse(Rect<float>(3, 3, 30, 30));
  const Case cases[] = {
      {"a rectangle", Rectangle(Rect<float>(3.5f, 2.25f, 20, 30)), Matrix(), true},
      {"a rectangle scaled and moved", Rectangle(Rect<float>(1, 1, 4, 5)), Matrix(3, 0, 0, -2, 5, 40), true},
      {"a quarter turn keeps it along the axes", Rectangle(Rect<float>(1, 1, 4, 5)), Matrix(0, 3, 2, 0, 5, 4), true},
      {"turned by 30 degrees", Rectangle(Rect<float>(5, 5, 25, 20)), Matrix(0.866f, 0.5f, -0.5f, 0.866f, 20, 0), false},
      {"a circle", circle, Matrix(), false},
      {"six corners", SixCorners(Rect<float>(3, 3, 20, 30)), Matrix(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwClipping clip(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
    clip.AddOperation(c.geometry, CombineMode::Intersect, c.transform);
    clip.Rasterise();
    EXPECT_EQ(clip.GetRectangle() != nullptr, c.rectangle);
    EXPECT_TRUE(clip.HasMask());
  }
  // A further operation that is no rectangle: a mask again.
  SwClipping clip(Size<int>(kWidth, kHeight), 96.0f, 96.0f);
  clip.AddOperation(Rectangle(Rect<float>(3, 3, 30, 30)), CombineMode::Intersect, Matrix());
  clip.Rasterise();
  ASSERT_NE(clip.GetRectangle(), nullptr);
  clip.AddOperation(circle, CombineMode::Intersect, Matrix());
  clip.Rasterise();
  EXPECT_EQ(clip.GetRectangle(), nullptr);
  EXPECT_TRUE(clip.HasMask());
}

}  // namespace
}  // namespace sw_rectangle_clip_test
