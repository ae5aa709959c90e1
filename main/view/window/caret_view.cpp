#include "main/view/window/caret_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/render_target.h"
#include "platform/ui/window.h"

namespace View {

namespace {
// Half away from zero, as the line's end points are rounded.
int RoundPixel(float value) { return static_cast<int>(std::lround(value)); }
}  // namespace

CCaret_View::CCaret_View(Platform::Ui::Window* window) : timer_(this), window_(window) {}

CCaret_View::~CCaret_View() {
  timer_.Start(0);
  if (drawn_) Toggle();
  active_ = false;
}

void CCaret_View::Show() {
  active_ = true;
  timer_.Start(kBlink);
  Toggle();
}

void CCaret_View::Hide() {
  timer_.Start(0);
  if (drawn_) Toggle();
  active_ = false;
}

void CCaret_View::SetPosition(const Math::Point& top, const Math::Point& bottom) {
  if (top == top_ && bottom == bottom_) return;
  if (!active_) {
    top_ = top;
    bottom_ = bottom;
    return;
  }
  Hide();
  top_ = top;
  bottom_ = bottom;
  Show();
}

void CCaret_View::OnTimer(Common::Timer&) { Toggle(); }

void CCaret_View::Toggle() {
  if (!active_ || !window_) return;
  drawn_ = !drawn_;
  window_->Invalidate(LineRect());
}

Math::RECT CCaret_View::LineRect() const {
  const int x0 = RoundPixel(top_.x), y0 = RoundPixel(top_.y);
  const int x1 = RoundPixel(bottom_.x), y1 = RoundPixel(bottom_.y);
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

void CCaret_View::Draw(Graphics::RenderTarget& target) const {
  if (!active_ || !drawn_) return;
  const int x0 = RoundPixel(top_.x), y0 = RoundPixel(top_.y);
  const int x1 = RoundPixel(bottom_.x), y1 = RoundPixel(bottom_.y);
  // One pixel per step along the longer axis, each inverted once.
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
    const float x = std::round(static_cast<float>(x0) + t * static_cast<float>(x1 - x0));
    const float y = std::round(static_cast<float>(y0) + t * static_cast<float>(y1 - y0));
    target.InvertRectangle(Graphics::Rect<float>(x, y, x + 1, y + 1));
  }
}

}  // namespace View
