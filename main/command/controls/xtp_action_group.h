#pragma once
// A ribbon group bound to its command's action: the action's visible state shows or hides the
// group with the button that stands for it while the ribbon is narrow.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include "main/command/controls/visibility_bound_control.h"

namespace Command {

class XTPActionGroup : public VisibilityBoundControl<XTPActionGroup> {
 public:
  using VisibilityBoundControl::VisibilityBoundControl;
};

}  // namespace Command
