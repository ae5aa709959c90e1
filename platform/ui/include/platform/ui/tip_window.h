#pragma once
// A small tip shown near the mouse (hover tips over pages and controls): text at a screen point,
// above every window, taking no focus.

#include <string>

#include "common/math/integer_polygon.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class TipWindow : public Window {
 public:
  TipWindow();
  ~TipWindow() override;

  // Shows `text` with its top-left corner at `screenPoint`, kept on the screen.
  void ShowAt(const std::wstring& text, Math::IntegerPoint screenPoint);
  std::wstring Text() const;
};

}  // namespace Platform::Ui
