#pragma once
// The reference scene of the drawing tests: two stars (non-zero and even-odd), a dashed zigzag
// with round joins and square caps, a linear gradient bar, a radial gradient disc, a checkerboard
// bitmap clipped to an ellipse and a multiply-blended group of three half-transparent circles, on
// 160 x 120 pixels. Drawn by the software target into graphics/tests/data/sw_reference_scene.png
// and by the print target into a PDF page.

#include <cmath>
#include <memory>

#include "base/new_shared.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"

namespace ReferenceScene {

using namespace Graphics;

inline std::shared_ptr<Geometry> Star(float cx, float cy, float r, FillRule::Enum rule) {
  auto star = NewShared<Geometry>();
  star->SetFillRule(rule);
  for (int i = 0; i < 5; ++i) {
    const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
    const Point<float> p(cx + r * static_cast<float>(std::cos(angle)), cy + r * static_cast<float>(std::sin(angle)));
    if (i == 0) {
      star->BeginFigure(p);
    } else {
      star->LineTo(p);
    }
  }
  star->EndFigureClose();
  return star;
}

inline void DrawScene(RenderTarget& target) {
  target.BeginPaint();
  target.Clear(Color(0xFFFFFFFFu));
  target.FillGeometry(Star(30.0f, 30.0f, 25.0f, FillRule::NonZero), NewShared<SolidBrush>(0xFF2040C0u));
  target.FillGeometry(Star(90.0f, 30.0f, 25.0f, FillRule::EvenOdd), NewShared<SolidBrush>(0xFFC04020u));

  auto zigzag = NewShared<Geometry>();
  zigzag->BeginFigure(Point<float>(125.0f, 10.0f));
  zigzag->LineTo(Point<float>(150.0f, 30.0f));
  zigzag->LineTo(Point<float>(125.0f, 50.0f));
  zigzag->LineTo(Point<float>(150.0f, 70.0f));
  zigzag->EndFigure();
  StrokeParameters dashed;
  dashed.lineJoin = LineJoin::Round;
  dashed.lineCap = LineCap::Square;
  dashed.dashes = {4.0f, 8.0f};
  target.StrokeGeometry(zigzag, NewShared<SolidBrush>(0xFF008000u), 4.0f, dashed);

  auto linear = NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(5.0f, 0.0f),
                                          Point<float>(115.0f, 0.0f));
  target.FillRectangle(Rect<float>(5.0f, 62.0f, 115.0f, 72.0f), NewShared<GradientBrush>(linear));
  auto radial = NewShared<RadialGradient>(Color(0xFFFFFF00u), Color(0xFF006000u), Point<float>(30.0f, 95.0f), 20.0f);
  target.FillEllipse(Rect<float>(10.0f, 75.0f, 50.0f, 115.0f), NewShared<GradientBrush>(radial));

  auto checker = PixelTest::MakeBitmap(PixelFormat::PARGB32, 8, 8,
                                       [](int x, int y) { return ((x + y) & 1) ? 0xFF000000u : 0xFFE0E0E0u; });
  target.PushState();
  target.ClipEllipse(Rect<float>(60.0f, 78.0f, 100.0f, 112.0f), CombineMode::Intersect);
  target.TranslateTransform(60.0f, 75.0f);
  target.ScaleTransform(5.0f, 5.0f);
  target.DrawBitmap(checker, 1.0f);
  target.PopState();

  target.BeginLayer(LayerParameters{Rect<float>(100.0f, 75.0f, 160.0f, 120.0f), 0.8f, false, false});
  target.SetBlendMode(BlendMode::Multiply);
  target.FillCircle(Point<float>(120.0f, 90.0f), 14.0f, NewShared<SolidBrush>(0xC0FF4040u));
  target.FillCircle(Point<float>(138.0f, 90.0f), 14.0f, NewShared<SolidBrush>(0xC040FF40u));
  target.FillCircle(Point<float>(129.0f, 105.0f), 14.0f, NewShared<SolidBrush>(0xC04040FFu));
  target.EndLayer();
  target.EndPaint();
}

}  // namespace ReferenceScene
