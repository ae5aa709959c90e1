// The drawing of the book: the open spread with its page stacks and spine shadows, and the four
// layers of a turning leaf (its flat part, the shadow the fold casts, the folded-back side with
// its sheen, and the shadow on the page it reveals). Book coordinates throughout, origin at the
// spine's centre.

#include <cfloat>
#include <cmath>
#include <numbers>

#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/matrix.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/view/flipper/flipper.h"
#include "main/view/layout/page_device_matrix.h"
#include "main/view/pages/view_page.h"
#include "main/view/window/base_document_view.h"

namespace View {

namespace {

constexpr std::uint32_t kPageFill = 0xFFFFFFFF;
constexpr std::uint32_t kStackFill = 0xFFEFEFEF;
constexpr std::uint32_t kShadow = 0x3F000000;
constexpr std::uint32_t kClear = 0x00000000;
constexpr float kSpineShadow = 50.0f;
constexpr float kStackSlant = 0.32491f;  // tan(0.31415)

using GPoint = Graphics::Point<float>;
using GRect = Graphics::Rect<float>;

GPoint G(const Math::Point& p) { return GPoint(p.x, p.y); }
Math::Point Mid(const Math::Point& p, const Math::Point& q) {
  return Math::Point((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f);
}

std::shared_ptr<Graphics::SolidBrush> Solid(std::uint32_t argb) {
  return std::shared_ptr<Graphics::SolidBrush>(new Graphics::SolidBrush(argb));
}

// A gradient along x in the current drawing coordinates.
std::shared_ptr<Graphics::GradientBrush> Gradient(Graphics::RenderTarget& target,
                                                  std::initializer_list<Graphics::GradientStop> stops, float from,
                                                  float to) {
  auto gradient = std::make_shared<Graphics::LinearGradient>(stops.begin(), static_cast<unsigned>(stops.size()),
                                                             GPoint(from, 0), GPoint(to, 0));
  auto brush = std::make_shared<Graphics::GradientBrush>(gradient);
  brush->SetTransform(target.GetTransform());
  return brush;
}

void FillWithGradient(Graphics::RenderTarget& target, std::initializer_list<Graphics::GradientStop> stops, float from,
                      float to, const GRect& area) {
  target.FillRectangle(area, Gradient(target, stops, from, to));
}

Graphics::GradientStop Stop(float position, std::uint32_t argb) { return {position, Graphics::Color(argb)}; }

// Brings a state pushed on the target back however the block is left.
struct StateScope {
  explicit StateScope(Graphics::RenderTarget& t) : target(t) { target.PushState(); }
  ~StateScope() { target.PopState(); }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;
  Graphics::RenderTarget& target;
};

}  // namespace

void Flipper::RequestPage(int index, Graphics::RenderTarget& target, const BookPages& pages) {
  if (!pages.source || !IsPageValid(index)) return;
  const auto page = pages.source->GetPage(index);
  if (!page) return;
  const Math::Point size = PageSize(index);
  const float scale = zoom_ / 100.0f;
  const Math::Rectangle picture(0.0f, 0.0f, std::floor(size.x * scale), std::floor(size.y * scale));
  page->RequestRender(target, zoom_, static_cast<float>(view_.GetRotation()), picture, pages.notification);
  kept_.insert(index);
}

void Flipper::DrawPage(int index, Graphics::RenderTarget& target, const BookPages& pages) {
  if (!pages.source || !IsPageValid(index)) return;
  const auto page = pages.source->GetPage(index);
  if (!page) return;
  StateScope state(target);
  const Math::Point size = PageSize(index);
  const float scale = zoom_ / 100.0f;
  const float rotation = static_cast<float>(view_.GetRotation());
  const Math::Rectangle picture(0.0f, 0.0f, std::floor(size.x * scale), std::floor(size.y * scale));
  page->RequestRender(target, zoom_, rotation, picture, pages.notification);
  kept_.insert(index);
  // Centred in the slot, drawn in pixels of the book's zoom.
  target.TranslateTransform((width_ - size.x) / 2, (height_ - size.y) / 2);
  if (scale > 0) target.ScaleTransform(1.0f / scale, 1.0f / scale);
  // An upright picture starts on a whole device pixel, so that it is shown as rendered rather
  // than resampled half a pixel off.
  Graphics::Matrix device = target.GetTransform();
  if (device.b == 0 && device.c == 0) {
    device.e = std::round(device.e);
    device.f = std::round(device.f);
    target.SetTransform(device);
  }
  page->Render(target, zoom_, rotation, picture, Math::Point());
  if (!page->IsLoaded()) return;
  ViewDocument* document = Document();
  const int turn = view_.GetRotation() + document->GetPageRotate(index);
  const Math::Matrix matrix =
      PageDeviceMatrix(document->GetCropBox(index), turn, zoom_ * document->GetPixelsPerUnit(index));
  page->DrawScreenAnnotations(target, zoom_, rotation, matrix);
  page->DrawHighlightsAndColontitles(target, picture);
}

void Flipper::Draw(Graphics::RenderTarget& target, const BookPages& pages) {
  TrimKeptPages();
  if (!(width_ > 0) || !(height_ > 0)) return;
  StateScope state(target);
  target.TranslateTransform(std::floor(offsetX_), std::floor(offsetY_));
  target.ScaleTransform(zoom_ / 100.0f, zoom_ / 100.0f);
  target.TranslateTransform(width_, height_ / 2);
  DrawSide(target, pages, true);
  DrawSide(target, pages, false);
  if (direction_ != 0) DrawLeaf(target, pages);
}

void Flipper::DrawSide(Graphics::RenderTarget& target, const BookPages& pages, bool left) {
  const int page = left ? left_ : right_;
  if (!IsPageValid(page)) return;
  const float w = width_, h = height_ / 2;
  // The pictures of the pages under this one, so that a turn shows them rendered.
  for (int under : {left ? page - 1 : page + 1, left ? page - 2 : page + 2})
    if (IsPageValid(under)) RequestPage(under, target, pages);
  const float t = left ? leftStack_ : rightStack_;
  const float edge = left ? -w : w, outside = left ? -w - t : w + t;
  auto stack = std::make_shared<Graphics::Geometry>();
  stack->BeginFigure(GPoint(edge, -h));
  stack->LineTo(GPoint(outside, -h + kStackSlant * t));
  stack->LineTo(GPoint(outside, h - kStackSlant * t));
  stack->LineTo(GPoint(edge, h));
  stack->EndFigureClose();
  target.FillGeometry(stack, Solid(kStackFill));

  StateScope state(target);
  target.ClipRectangle(left ? GRect(-w, -h, 0, h) : GRect(0, -h, w, h), Graphics::CombineMode::Intersect);
  target.TranslateTransform(left ? -w : 0, -h);
  target.FillRectangle(GRect(0, 0, w, height_), Solid(kPageFill));
  DrawPage(page, target, pages);
  // The leaf being turned from this side draws its own spine shadow.
  if (left && direction_ != -1)
    FillWithGradient(target, {Stop(0, kClear), Stop(1, kShadow)}, w - kSpineShadow, w,
                     GRect(w - kSpineShadow, 0, w, height_));
  if (!left && direction_ != 1)
    FillWithGradient(target, {Stop(0, kShadow), Stop(1, kClear)}, 0, kSpineShadow, GRect(0, 0, kSpineShadow, height_));
}

void Flipper::DrawLeaf(Graphics::RenderTarget& target, const BookPages& pages) {
  const bool forward = direction_ == 1;
  const float w = width_, h = height_ / 2;
  const Fold& f = fold_;
  const float pi = std::numbers::pi_v<float>;
  const float x0 = forward ? w : -w;
  const float sigma = (forward && f.angle < pi) || (!forward && f.angle >= pi) ? 1.0f : -1.0f;
  const Math::Point n = Mid(f.ab, f.bb), q = Mid(f.bt, f.at), fm = Mid(f.fb, f.ft);
  const float reach = std::hypot(start_.x - corner_.x, start_.y - corner_.y) / 2;
  const float far = 2 * std::sqrt(w * w + height_ * height_);
  // The flat part's outline, its inner corners at `inner`.
  auto flat = [&](float inner) {
    auto figure = std::make_shared<Graphics::Geometry>();
    figure->BeginFigure(G(n));
    figure->CurveTo(G(f.ab), G(f.eb));
    if (f.fb.x == x0) figure->LineTo(GPoint(x0, h));
    figure->LineTo(GPoint(inner, h));
    figure->LineTo(GPoint(inner, -h));
    if (f.ft.x == x0) figure->LineTo(GPoint(x0, -h));
    figure->LineTo(G(f.et));
    figure->CurveTo(G(f.at), G(q));
    figure->EndFigureClose();
    return figure;
  };
  auto toFold = [&](float down) {
    target.TranslateTransform(fm.x, fm.y);
    target.RotateTransform(f.angle / 2);
    target.TranslateTransform(0, down);
  };

  // 1. The flat part of the leaf, with its own spine shadow.
  const int flatPage = forward ? leafRight_ : leafLeft_;
  if (IsPageValid(flatPage)) {
    StateScope state(target);
    target.ClipGeometry(flat(0), Graphics::CombineMode::Intersect);
    target.TranslateTransform(forward ? 0 : -w, -h);
    target.FillRectangle(GRect(0, 0, w, height_), Solid(kPageFill));
    DrawPage(flatPage, target, pages);
    if (forward)
      FillWithGradient(target, {Stop(0, kShadow), Stop(1, kClear)}, 0, kSpineShadow,
                       GRect(0, 0, kSpineShadow, height_));
    else
      FillWithGradient(target, {Stop(0, kClear), Stop(1, kShadow)}, w - kSpineShadow, w,
                       GRect(w - kSpineShadow, 0, w, height_));
  }

  // 2. The shadow the folded part casts, onto the other page too.
  {
    StateScope state(target);
    const bool across = forward ? IsPageValid(left_) : IsPageValid(right_);
    target.ClipGeometry(flat(across ? -x0 : 0), Graphics::CombineMode::Intersect);
    toFold(-3 * h);
    FillWithGradient(target, {Stop(0, kShadow), Stop(1, kClear)}, 0, -sigma * reach, GRect(-reach, -far, reach, far));
  }

  // 3. The folded-back side, with a sheen that darkens as the corner lands.
  const int foldedPage = forward ? leafLeft_ : leafRight_;
  if (IsPageValid(foldedPage)) {
    auto figure = std::make_shared<Graphics::Geometry>();
    figure->BeginFigure(G(n));
    figure->CurveTo(G(f.bb), G(f.gb));
    const auto inside = [&](const Math::Point& c) { return forward ? c.x < w : c.x > -w; };
    if (inside(f.cb)) figure->LineTo(G(f.cb));
    if (inside(f.ct)) figure->LineTo(G(f.ct));
    figure->LineTo(G(f.gt));
    figure->CurveTo(G(f.bt), G(q));
    figure->EndFigureClose();
    StateScope state(target);
    target.FillGeometry(figure, Solid(kPageFill));
    target.ClipGeometry(figure, Graphics::CombineMode::Intersect);
    {
      StateScope page(target);
      const Math::Point corner = Mid(f.cb, f.ct);
      target.TranslateTransform(corner.x, corner.y);
      target.RotateTransform(f.angle);
      target.TranslateTransform(forward ? 0 : -w, -h);
      const bool turned = f.angle > FLT_EPSILON && f.angle < 2 * pi;
      target.SetInterpolationMode(turned ? Graphics::InterpolationMode::Linear
                                         : Graphics::InterpolationMode::NearestNeighbor);
      DrawPage(foldedPage, target, pages);
    }
    toFold(-2 * h);
    const float landX = forward ? start_.x - 2 * w : start_.x + 2 * w;
    const float d = std::hypot(corner_.x - landX, corner_.y - start_.y);
    const float k = d > 50 ? 1.0f : d / 50;
    const Graphics::Color atFold(k, k, k, 0.25f + 0.25f * k), beyond(k, k, k, 0.06f * k);
    auto gradient = std::make_shared<Graphics::LinearGradient>(atFold, beyond, GPoint(0, 0), GPoint(-sigma * 50, 0));
    auto brush = std::make_shared<Graphics::GradientBrush>(gradient);
    brush->SetTransform(target.GetTransform());
    target.FillRectangle(GRect(-50, -far, 50, far), brush);
  }

  // 4. The shadow on the page the turn reveals, from the fold outwards.
  const int revealed = forward ? right_ : left_;
  if (IsPageValid(revealed)) {
    StateScope state(target);
    target.ClipRectangle(GRect(-w, -h, w, h), Graphics::CombineMode::Intersect);
    auto beyondFold = std::make_shared<Graphics::Geometry>();
    beyondFold->BeginFigure(G(n));
    beyondFold->CurveTo(G(f.ab), G(f.eb));
    beyondFold->LineTo(GPoint(x0, h));
    beyondFold->LineTo(GPoint(x0, -h));
    beyondFold->LineTo(G(f.et));
    beyondFold->CurveTo(G(f.at), G(q));
    beyondFold->EndFigureClose();
    target.ClipGeometry(beyondFold, Graphics::CombineMode::Intersect);
    toFold(-2 * h);
    if (sigma > 0)
      FillWithGradient(target, {Stop(0, kShadow), Stop(2.0f / 3, kShadow), Stop(1, kClear)}, -100, 50,
                       GRect(-100, -far, 50, far));
    else
      FillWithGradient(target, {Stop(0, kClear), Stop(1.0f / 3, kShadow), Stop(1, kShadow)}, -50, 100,
                       GRect(-50, -far, 100, far));
  }
}

}  // namespace View
