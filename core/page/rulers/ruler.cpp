/*
 * Turns a ruler's stored geometry into a painted strip, leaving ticks, numbers and the dimension's
 * layout to the derived rulers. SetGeometry and SetMode store values and note changes; Draw then
 * picks either the dimension or the background with its scale. The conversions between position
 * and pixel and the choice of tick step rest on GetScale, so they agree on when there is nothing
 * to scale.
 */
#include "core/page/rulers/ruler.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/math/round.h"
#include "common/math/round_to_decimals.h"
#include "core/page/rulers/ruler_units.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

namespace {

std::shared_ptr<Graphics::Brush> Brush(std::uint32_t argb) {
  return std::shared_ptr<Graphics::Brush>(new Graphics::SolidBrush(argb));
}

}  // namespace

Ruler::Ruler(std::shared_ptr<const RulerUnits> units, float dpi)
    : units_(std::move(units)), dpi_(dpi), black_(Brush(0xFF000000u)), white_(Brush(0xFFFFFFFFu)) {}

Ruler::~Ruler() = default;

void Ruler::SetGeometry(std::uint32_t length, float origin, float originEnd, float pageStart, float pageEnd,
                        int bandStart, float zoom) {
  // The comparisons have to come before the stores below, or they would find equal values.
  lengthChanged_ = length != length_;
  changed_ = lengthChanged_ || origin != origin_ || originEnd != originEnd_ || pageStart != pageStart_ ||
             pageEnd != pageEnd_ || bandStart != bandStart_ || zoom != zoom_;
  length_ = length;
  origin_ = origin;
  originEnd_ = originEnd;
  pageStart_ = pageStart;
  pageEnd_ = pageEnd;
  bandStart_ = bandStart;
  zoom_ = zoom;
}

void Ruler::SetMode(int mode) {
  changed_ = mode != mode_;
  mode_ = mode;
}

void Ruler::SetFont(const std::wstring& name, std::shared_ptr<FreeTypeFace> face) {
  fontName_ = name;
  face_ = std::move(face);
}

bool Ruler::GetScale(float& pixelsPerInch, int& rounded) const {
  // The zoom is a percentage: 150 at 96 dpi gives 144 pixels per inch. A zoom of 0.5 gives 0.48,
  // which rounds to 0 and is refused, so the conversions below do not divide by zero.
  pixelsPerInch = zoom_ * dpi_ * 0.01f;
  rounded = Math::Round(pixelsPerInch);
  return rounded > 0 && std::isfinite(pixelsPerInch);
}

int Ruler::ToPixel(float position) const {
  float p = 0.0f;
  int r = 0;
  if (!GetScale(p, r)) return Math::Round(origin_);
  // At 96 dpi, zoom 200 and origin 30, position 50 gives 192 * 50 / 192 * 2 + 30 = 130.
  return Math::Round(p * position / static_cast<float>(r) * zoom_ * 0.01f + origin_);
}

float Ruler::FromPixel(int pixel) const {
  float p = 0.0f;
  int r = 0;
  if (!GetScale(p, r)) return 0.0f;
  // The same formula solved for the position, without rounding: pixel 130 leads back to (130 - 30)
  // * 192 / (200 * 192 * 0.01) = 50.
  return (static_cast<float>(pixel) - origin_) * static_cast<float>(r) / (zoom_ * p * 0.01f);
}

void Ruler::Draw(const std::shared_ptr<Graphics::RenderTarget>& target, const Graphics::Matrix& matrix) {
  const Graphics::Matrix saved = target->GetTransform();
  target->SetTransform(matrix);
  if (mode_ == 1) {
    Graphics::RenderStateGuard state(target);
    DrawDimension(target);
  } else {
    DrawBackground(target);
  }
  target->SetTransform(saved);
}

void Ruler::DrawBackground(const std::shared_ptr<Graphics::RenderTarget>& target) {
  changed_ = false;
  if (length_ == 0) return;
  // Cleared only when there is a strip to fill, so a change of length stays noted while the length
  // is 0.
  lengthChanged_ = false;
  const Math::Point size = GetSize();
  target->FillRectangle(Graphics::Rect<float>(0.0f, 0.0f, size.x, size.y), Brush(backgroundColor_));
  if (mode_ == 0) DrawScale(target);
}

void Ruler::DrawScale(const std::shared_ptr<Graphics::RenderTarget>& target) {
  const Math::Rectangle band = GetPageBand();
  target->FillRectangle(Graphics::Rect<float>(band.left, band.top, band.right, band.bottom), white_);
}

void Ruler::DrawDimension(const std::shared_ptr<Graphics::RenderTarget>&) {}

std::wstring Ruler::FormatLabel(float value) {
  if (static_cast<float>(Math::Round(value)) != value) return {};
  std::wostringstream text;
  text << value;
  return text.str();
}

Ruler::Step Ruler::ChooseStep(float pixelsPerUnit) {
  const float u = pixelsPerUnit;
  // Written as a negation so that NaN is turned away too.
  if (!(u > 0.0f) || !std::isfinite(u)) return {};
  Step step{u, 1.0f};
  if (step.pixels < 25.0f) {
    // Multiples of 5 units, the first at least 25 pixels long; the count is worked out rather than
    // counted up, so that a tiny unit cannot keep the loop going.
    const double guess = std::floor(25.0 / (5.0 * static_cast<double>(u))) - 1.0;
    if (guess > 1e6) return {};
    // Starts short of the goal where it can, but at no less than 5 units, so that the loop stops
    // at the first multiple that fits. A unit of 1.333 pixels has guess 2 and starts at 10; 15
    // units give 20 pixels, 20 give 26.7 and end it.
    step.value = 5.0f * static_cast<float>(std::max(1.0, guess));
    step.pixels = step.value * u;
    while (step.pixels < 25.0f) {
      step.value += 5.0f;
      step.pixels = step.value * u;
    }
  }
  // A unit of 24 pixels arrives here as 5 units and 120 pixels; it is halved to 2.5 and 60, then
  // to 1.25 and 30.
  while (step.pixels > 40.0f) {
    step.pixels /= 2.0f;
    step.value /= 2.0f;
  }
  return step;
}

bool Ruler::GetScaleStep(Step& step) const {
  float p = 0.0f;
  int r = 0;
  if (!GetScale(p, r)) return false;
  // Inches per unit times pixels per inch gives pixels per unit: a centimetre at 96 pixels per
  // inch is about 37.8.
  step = ChooseStep(p * units_->Convert(units_->GetUnit(), RulerUnits::kInch, 1.0f));
  return step.pixels > 0.0f;
}

std::wstring Ruler::DimensionLabel() const {
  const int unit = units_->GetUnit();
  // Rounded while still in inches, before the conversion: 8.504 becomes 8.5, which is then shown
  // as 215.9 in millimetres.
  const double inches = Common::RoundToDecimals(std::fabs(originEnd_ - origin_), 2);
  std::wostringstream text;
  text << units_->Convert(RulerUnits::kInch, unit, static_cast<float>(inches)) << units_->GetName(unit);
  return text.str();
}

void Ruler::DrawArrow(Graphics::RenderTarget& target, const Math::Point& from, const Math::Point& to, float size) {
  const float half = size / 2.0f;
  float dx = from.x - to.x;
  float dy = from.y - to.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // When both ends are the same point the offsets stay 0 and the division is skipped.
  if (length > 0.0f) {
    dx = dx / length * half;
    dy = dy / length * half;
  }
  const auto black = Brush(0xFF000000u);
  const Graphics::StrokeParameters hairline;
  auto line = [&](float x0, float y0, float x1, float y1) {
    target.StrokeLine({x0, y0}, {x1, y1}, black, 0.0f, hairline);
  };
  line(from.x, from.y, to.x, to.y);
  // (dx, dy) now points from the tip back along the shaft, and (-dy, dx) is the same turned by a
  // right angle. From (10, 0) to (0, 0) with size 8 it is (4, 0): the bar runs from (0, 4) to (0,
  // -4) and the barbs end at (16, 4) and (16, -4).
  line(to.x - dy, to.y + dx, to.x + dy, to.y - dx);
  line(to.x, to.y, to.x - dy + 4.0f * dx, to.y + dx + 4.0f * dy);
  line(to.x, to.y, to.x + dy + 4.0f * dx, to.y - dx + 4.0f * dy);
}

}  // namespace Core
