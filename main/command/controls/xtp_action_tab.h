#pragma once
// A ribbon tab bound to its command's action: the action's visible state shows or hides it.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include "main/command/controls/visibility_bound_control.h"

namespace Command {

class XTPActionTab : public VisibilityBoundControl<XTPActionTab> {
 public:
  using VisibilityBoundControl::VisibilityBoundControl;
};

}  // namespace Command
