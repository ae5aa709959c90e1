#include "graphics/render_target.h"

#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "base/new_shared.h"
#include "geometry/dasher.h"
#include "geometry/transformed_bound.h"
#include "geometry/widener_factory.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_source.h"
#include "graphics/geometry.h"
#include "graphics/glyph_mask.h"
#include "graphics/gradient_brush.h"
#include "graphics/solid_brush.h"
#include "render/guarded_render_target.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
bool HasNoArea(const Rect<float>& rect) { return rect.left == rect.right || rect.top == rect.bottom; }

// Runs `draw` with the back end's transform set to `during`, then sets `after`, also when `draw`
// raises an exception.
template <typename Draw>
void DrawWithTransform(RenderTargetBase& target, const Matrix& during, const Matrix& after, Draw&& draw) {
  target.SetTransform(during);
  try {
    draw();
  } catch (...) {
    target.SetTransform(after);
    throw;
  }
  target.SetTransform(after);
}
}  // namespace

RenderTarget::RenderTarget(std::shared_ptr<RenderTargetBase> backEnd)
    : ImplementationHolder<RenderTargetBase>(NewShared<GuardedRenderTarget>(std::move(backEnd))) {}

RenderTarget::~RenderTarget() = default;

PixelFormat::Enum RenderTarget::GetPixelFormat() const { return BackEnd().GetPixelFormat(); }
Size<int> RenderTarget::GetSize() const { return BackEnd().GetSize(); }

Matrix RenderTarget::GetTransform() const { return BackEnd().GetTransform(); }
void RenderTarget::SetTransform(const Matrix& transform) { BackEnd().SetTransform(transform); }

void RenderTarget::MultiplyTransform(const Matrix& transform) { SetTransform(GetTransform() * transform); }

void RenderTarget::TranslateTransform(float dx, float dy) {
  Matrix m = GetTransform();
  m.e = m.a * dx + m.c * dy + m.e;
  m.f = m.b * dx + m.d * dy + m.f;
  SetTransform(m);
}

void RenderTarget::ScaleTransform(float sx, float sy) {
  Matrix m = GetTransform();
  m.a *= sx;
  m.b *= sx;
  m.c *= sy;
  m.d *= sy;
  SetTransform(m);
}

void RenderTarget::ScaleTransform(float sx, float sy, const Point<float>& center) {
  MultiplyTransform(Matrix(sx, 0.0f, 0.0f, sy, (1.0f - sx) * center.x, (1.0f - sy) * center.y));
}

void RenderTarget::RotateTransform(float radians) { MultiplyTransform(Matrix::Rotation(radians)); }

void RenderTarget::RotateTransform(float radians, const Point<float>& center) {
  Matrix rotation = Matrix::Rotation(radians);
  const float cosine = rotation.a;
  const float sine = rotation.b;
  rotation.e = center.x * (1.0f - cosine) + center.y * sine;
  rotation.f = center.y * (1.0f - cosine) - center.x * sine;
  MultiplyTransform(rotation);
}

void RenderTarget::ReflectXTransform() {
  Matrix m = GetTransform();
  m.a = -m.a;
  m.b = -m.b;
  SetTransform(m);
}

void RenderTarget::ReflectYTransform() {
  Matrix m = GetTransform();
  m.c = -m.c;
  m.d = -m.d;
  SetTransform(m);
}

BlendMode::Enum RenderTarget::GetBlendMode() const { return BackEnd().GetBlendMode(); }
void RenderTarget::SetBlendMode(BlendMode::Enum mode) { BackEnd().SetBlendMode(mode); }
InterpolationMode::Enum RenderTarget::GetInterpolationMode() const { return BackEnd().GetInterpolationMode(); }
void RenderTarget::SetInterpolationMode(InterpolationMode::Enum mode) { BackEnd().SetInterpolationMode(mode); }

void RenderTarget::BeginPaint() { BackEnd().BeginPaint(); }
bool RenderTarget::EndPaint() { return BackEnd().EndPaint(); }
void RenderTarget::Flush() { BackEnd().Flush(); }
void RenderTarget::PushState() { BackEnd().PushState(); }
void RenderTarget::PopState() { BackEnd().PopState(); }
void RenderTarget::BeginLayer(const LayerParameters& parameters) { BackEnd().BeginLayer(parameters); }
void RenderTarget::EndLayer() { BackEnd().EndLayer(); }

void RenderTarget::Clear(const Color& color) { BackEnd().Clear(color); }
void RenderTarget::SetWrittenRows(int top, int bottom) { BackEnd().SetWrittenRows(top, bottom); }
bool RenderTarget::GetWrittenRows(int& top, int& bottom) const { return BackEnd().GetWrittenRows(top, bottom); }
void RenderTarget::WriteAllRows() { BackEnd().SetWrittenRows(INT_MIN, INT_MAX); }
void RenderTarget::Clear(std::uint32_t argb) { Clear(Color(argb)); }

void RenderTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (!brush) return;
  BackEnd().SetOpacityMask(std::move(brush), type);
}

void RenderTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (!brush) return;
  BackEnd().SetShapeMask(std::move(brush), type);
}

void RenderTarget::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  if (!geometry || geometry->IsEmpty() || !brush) return;
  BackEnd().FillGeometry(std::move(geometry), std::move(brush));
}

void RenderTarget::FillRectangle(const Rect<float>& rect, std::shared_ptr<Brush> brush) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->Rectangle(rect);
  FillGeometry(std::move(geometry), std::move(brush));
}

void RenderTarget::FillEllipse(const Rect<float>& rect, std::shared_ptr<Brush> brush) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->Ellipse(rect);
  FillGeometry(std::move(geometry), std::move(brush));
}

void RenderTarget::FillRoundRectangle(const Rect<float>& rect, float rx, float ry, std::shared_ptr<Brush> brush) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->RoundRectangle(rect, rx, ry);
  FillGeometry(std::move(geometry), std::move(brush));
}

void RenderTarget::FillCircle(const Point<float>& center, float radius, std::shared_ptr<Brush> brush) {
  FillEllipse(Rect<float>(center.x - radius, center.y - radius, center.x + radius, center.y + radius),
              std::move(brush));
}

void RenderTarget::StrokeGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush, float width,
                                  const StrokeParameters& parameters) {
  if (!geometry || geometry->IsEmpty() || !brush) return;
  // A width that is not a finite number has no outline.
  if (!std::isfinite(width)) return;
  RenderTargetBase& backEnd = BackEnd();
  const Matrix m = backEnd.GetTransform();
  const float det = m.d * m.a - m.b * m.c;
  if (!std::isfinite(det)) return;
  // The target's pixels and a pixel around them: the stroker may simplify what cannot reach them.
  const Size<int> size = backEnd.GetSize();
  const Rect<float> device(-1.0f, -1.0f, static_cast<float>(size.width) + 1.0f, static_cast<float>(size.height) + 1.0f);
  // Dashes far below a pixel are drawn solid with their share of the line as coverage.
  const auto fillOutline = [&](std::shared_ptr<Geometry> outline, float tolerance) {
    const std::optional<float> share = Dasher::SolidShare(tolerance, parameters.dashes);
    if (!share) {
      FillGeometry(std::move(outline), brush);
      return;
    }
    // The back ends read the opacity when the fill is drawn.
    const float opacity = brush->GetOpacity();
    brush->SetOpacity(opacity * *share);
    FillGeometry(std::move(outline), brush);
    brush->SetOpacity(opacity);
  };

  if (width != 0.0f) {
    // Without an inverse there is no user-space length of a device pixel.
    if (det == 0.0f) return;
    // A quarter of a device pixel in user units (exactly so under uniform scaling): the thinnest
    // stroke drawn and the flattening tolerance of the outline.
    const float quarterPixel = 0.25f / std::sqrt(FloatMath::Abs(det));
    if (quarterPixel > width) width = quarterPixel;
    auto outline = NewShared<Geometry>();
    geometry->SendToSink(
        CreateWidener(quarterPixel, width, parameters, outline, GetTransformedBound(m.GetInverse(), device)));
    fillOutline(std::move(outline), quarterPixel);
    return;
  }

  // A hairline: one device pixel wide, outlined in device space.
  auto devicePath = NewShared<Geometry>();
  geometry->Transform(m, devicePath);
  auto outline = NewShared<Geometry>();
  devicePath->SendToSink(CreateWidener(0.25f, 1.0f, parameters, outline, device));
  DrawWithTransform(backEnd, Matrix::Identity(), m, [&] { fillOutline(std::move(outline), 0.25f); });
}

void RenderTarget::StrokeRectangle(const Rect<float>& rect, std::shared_ptr<Brush> brush, float width,
                                   const StrokeParameters& parameters) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->Rectangle(rect);
  StrokeGeometry(std::move(geometry), std::move(brush), width, parameters);
}

void RenderTarget::StrokeEllipse(const Rect<float>& rect, std::shared_ptr<Brush> brush, float width,
                                 const StrokeParameters& parameters) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->Ellipse(rect);
  StrokeGeometry(std::move(geometry), std::move(brush), width, parameters);
}

void RenderTarget::StrokeRoundRectangle(const Rect<float>& rect, float rx, float ry, std::shared_ptr<Brush> brush,
                                        float width, const StrokeParameters& parameters) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->RoundRectangle(rect, rx, ry);
  StrokeGeometry(std::move(geometry), std::move(brush), width, parameters);
}

void RenderTarget::StrokeCircle(const Point<float>& center, float radius, std::shared_ptr<Brush> brush, float width,
                                const StrokeParameters& parameters) {
  StrokeEllipse(Rect<float>(center.x - radius, center.y - radius, center.x + radius, center.y + radius),
                std::move(brush), width, parameters);
}

void RenderTarget::StrokeLine(const Point<float>& from, const Point<float>& to, std::shared_ptr<Brush> brush,
                              float width, const StrokeParameters& parameters) {
  auto geometry = NewShared<Geometry>();
  geometry->BeginFigure(from);
  geometry->LineTo(to);
  geometry->EndFigure();
  StrokeGeometry(std::move(geometry), std::move(brush), width, parameters);
}

void RenderTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  if (!geometry || geometry->IsEmpty()) return;
  BackEnd().ClipGeometry(std::move(geometry), mode);
}

void RenderTarget::ClipRectangle(const Rect<float>& rect, CombineMode::Enum mode) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->Rectangle(rect);
  ClipGeometry(std::move(geometry), mode);
}

void RenderTarget::ClipEllipse(const Rect<float>& rect, CombineMode::Enum mode) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->Ellipse(rect);
  ClipGeometry(std::move(geometry), mode);
}

void RenderTarget::ClipRoundRectangle(const Rect<float>& rect, float rx, float ry, CombineMode::Enum mode) {
  if (HasNoArea(rect)) return;
  auto geometry = NewShared<Geometry>();
  geometry->RoundRectangle(rect, rx, ry);
  ClipGeometry(std::move(geometry), mode);
}

bool RenderTarget::FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) {
  // Nothing to draw is drawn.
  if (!brush || mask.width <= 0 || mask.height <= 0) return true;
  return BackEnd().FillGlyphMask(mask, x, y, brush);
}

void RenderTarget::DrawBitmap(std::shared_ptr<BitmapSource> bitmap, float opacity) {
  if (!bitmap || !(opacity > 0.0f)) return;
  const Size<int> size = bitmap->GetSize();
  auto brush = NewShared<BitmapBrush>(std::move(bitmap));
  brush->SetTransform(GetTransform());
  brush->SetOpacity(opacity);
  brush->SetInterpolationMode(GetInterpolationMode());
  FillRectangle(Rect<float>(0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)),
                std::move(brush));
}

void RenderTarget::DrawGradient(std::shared_ptr<Gradient> gradient, float opacity) {
  if (!gradient) return;
  RenderTargetBase& backEnd = BackEnd();
  const Matrix m = backEnd.GetTransform();
  auto brush = NewShared<GradientBrush>(std::move(gradient));
  brush->SetTransform(m);
  brush->SetOpacity(opacity);
  const Size<int> size = backEnd.GetSize();
  const Rect<float> whole(0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height));
  DrawWithTransform(backEnd, Matrix::Identity(), m, [&] { FillRectangle(whole, std::move(brush)); });
}

void RenderTarget::InvertRectangle(const Rect<float>& rect) {
  RenderTargetBase& backEnd = BackEnd();
  const BlendMode::Enum mode = backEnd.GetBlendMode();
  backEnd.SetBlendMode(BlendMode::Difference);
  try {
    FillRectangle(rect, NewShared<SolidBrush>(0xFFFFFFFFu));
  } catch (...) {
    backEnd.SetBlendMode(mode);
    throw;
  }
  backEnd.SetBlendMode(mode);
}

}  // namespace Graphics
