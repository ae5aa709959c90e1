#pragma once
// The status bar's zoom slider: positions 0 to 1000 map to 25 % at 0, 100 % at 500 and 6400 % at
// 1000, linear on each half. Moving the slider runs the zoom action with the zoom (a float);
// the action's refresh moves the slider to the zoom it reports.

#include "main/frame/status_bar/xt_action_button.h"

namespace Frame {

class XTActionZoomSlider : public XTActionButton {
 public:
  static constexpr int kMinimum = 0;
  static constexpr int kMiddle = 500;
  static constexpr int kMaximum = 1000;
  static constexpr int kWidth = 130;

  XTActionZoomSlider(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar);

  // The zoom in per cent that a position stands for, and the position of a zoom (clamped).
  static float ZoomAt(int position);
  static int PositionOf(float zoom);

  void Check() override {}
  void Uncheck() override {}
  void Execute() override;
  void Refresh(const Command::ActionParams& params) override;
  // A scroll event of the slider (Platform::Ui::StatusBarHost::SliderCode).
  void OnScroll(int code, int position);

  int GetPosition() const { return position_; }

 private:
  int position_ = kMiddle;
};

}  // namespace Frame
