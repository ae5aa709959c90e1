#pragma once
// The "more colours" entry of a colour drop-down: opens the colour dialog at the action's current
// colour and runs the action with the colour chosen (its top byte set, so that black is a colour
// and not "none"). Cancelling runs nothing. Its copies and clones are plain action buttons.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>

#include "main/command/controls/xtp_action_button.h"

namespace Ribbon {

class XTPColorButton : public Command::XTPActionButton {
 public:
  explicit XTPColorButton(int id) : Command::XTPActionButton(id) {}
  XTPColorButton(std::shared_ptr<Command::Action> action, int id) : Command::XTPActionButton(std::move(action), id) {}

  void Execute() override;
};

}  // namespace Ribbon
