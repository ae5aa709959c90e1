/*
 * Converts between slider positions and zoom percentages and links both to the action. A scroll
 * event updates position_ and runs the action with the matching zoom; a refresh takes the opposite
 * path and moves the slider without running the action. Positions are whole numbers, so a zoom
 * does not always survive the round trip exactly.
 */
#include "main/frame/status_bar/xt_action_zoom_slider.h"

#include <algorithm>
#include <cmath>

#include "main/command/actions/action.h"

namespace Frame {

using Platform::Ui::StatusBarHost;

namespace {

constexpr double kMinZoom = 25;
constexpr double kUnitZoom = 100;
constexpr double kMaxZoom = 6400;
// 6300 / 500, or 12.6 per cent for each position above the middle, against 0.15 below it.
const float kUpperFactor = static_cast<float>((kMaxZoom - kUnitZoom) / XTActionZoomSlider::kMiddle);

int RoundHalfAway(double value) { return static_cast<int>(std::round(value)); }

}  // namespace

XTActionZoomSlider::XTActionZoomSlider(std::shared_ptr<Command::Action> action, int id, StatusBarHost& bar)
    : XTActionButton(std::move(action), id, bar, StatusBarHost::PaneKind::Slider) {
  bar_.SetWidth(GetPane(), kWidth);
  bar_.SetSliderPosition(GetPane(), position_);
  Attach();
}

float XTActionZoomSlider::ZoomAt(int position) {
  const double p = std::clamp(position, kMinimum, kMaximum);
  // Position 750 gives 250 * 12.6 + 100 = 3250. The middle itself takes the lower formula, which
  // yields exactly 100.
  if (p > kMiddle) return static_cast<float>((p - kMiddle) * static_cast<double>(kUpperFactor) + kUnitZoom);
  return static_cast<float>(p / kMiddle * (kUnitZoom - kMinZoom) + kMinZoom);
}

int XTActionZoomSlider::PositionOf(float zoom) {
  const double z = zoom;
  // NaN would pass through the clamp below, and converting it to int is undefined.
  if (std::isnan(z)) return kMiddle;
  const double p = z <= kUnitZoom ? (z - kMinZoom) / (kUnitZoom - kMinZoom) * kMiddle
                                  : (z - kUnitZoom) / (kMaxZoom - kUnitZoom) * kMiddle + kMiddle;
  // The inner clamp keeps huge or infinite zooms within int range before the conversion; the outer
  // one brings -1 and 1001 back to the ends. A zoom of 200 gives 507.94, hence 508, which ZoomAt
  // turns into about 200.8.
  return std::clamp(RoundHalfAway(std::clamp(p, -1.0, kMaximum + 1.0)), kMinimum, kMaximum);
}

void XTActionZoomSlider::Execute() {
  if (const std::shared_ptr<Command::Action>& action = GetAction())
    action->Run(Command::Params<float>(ZoomAt(position_)));
}

void XTActionZoomSlider::Refresh(const Command::ActionParams& params) {
  const Command::Params<float>* zoom = Command::AsParams<float>(params);
  if (!zoom) return;
  const int position = PositionOf(zoom->value);
  // Nearby zooms can share a position, as 200 and 201 share 508, and then the bar is not touched.
  if (position == position_) return;
  position_ = position;
  bar_.SetSliderPosition(GetPane(), position_);
}

void XTActionZoomSlider::OnScroll(int code, int position) {
  switch (code) {
    // The end of a scroll carries no new position, so the action is not run again for it.
    case StatusBarHost::kEndScroll: return;
    case StatusBarHost::kLineUp: position_ -= 5; break;
    case StatusBarHost::kLineDown: position_ += 5; break;
    case StatusBarHost::kPageUp: position_ -= 50; break;
    case StatusBarHost::kPageDown: position_ += 50; break;
    case StatusBarHost::kThumbTrack:
    case StatusBarHost::kTop:
    case StatusBarHost::kBottom: position_ = position; break;
    default: break;
  }
  // A step past either end stays at the end.
  position_ = std::clamp(position_, kMinimum, kMaximum);
  Execute();
}

}  // namespace Frame
