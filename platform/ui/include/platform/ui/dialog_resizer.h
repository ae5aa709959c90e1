#pragma once
// The resize manager of a dialog that the user may enlarge: its controls follow the dialog's
// edges by the fractions given, it never gets smaller than its first size, and its size and place
// can be kept and given back. GUI thread only.

#include <map>

#include "common/math/win_rect.h"

namespace Platform::Ui {

class Dialog;

class DialogResizer {
 public:
  // The size and place of a dialog: its frame's top left on the desktop and its client size.
  struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
  };

  // Takes the dialog's client size now as its smallest one and makes it resizable. Once the
  // controls exist (OnInitDialog).
  void Init(Dialog& dialog);
  // Control `id` follows the growth of the client area: its left and top edges by `left` and
  // `top` of it, its right and bottom edges by `right` and `bottom` (0 stays, 1 follows fully).
  // Its rectangle now is the one at the smallest size.
  void SetResize(int id, float left, float top, float right, float bottom);
  // From the dialog's OnSize: places the controls for the new client size.
  void OnSize(int width, int height);

  Placement GetPlacement() const;
  // The size, never below the smallest one, then the place.
  void SetPlacement(const Placement& placement);

 private:
  struct Rule {
    Math::RECT base;
    float left, top, right, bottom;
  };
  Dialog* dialog_ = nullptr;
  int baseWidth_ = 0;
  int baseHeight_ = 0;
  std::map<int, Rule> rules_;
};

}  // namespace Platform::Ui
