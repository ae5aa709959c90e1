#pragma once
// The base of the page navigation commands (2313, 2312, 1935, 1936): each refreshes the other
// navigation commands and the page box after it ran, and shows nothing of its own.

#include "main/command/actions/frame_accessors.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class NavigationAction : public CommandAction {
 public:
  void NotifyControls(const Command::ActionParams&) override {}

 protected:
  // Subscribes to the navigation commands other than `self`.
  explicit NavigationAction(int self);
  // The dependents see the new central page before Run refreshes them again.
  void ReportPage(const Command::ViewNavigationPort& view);
};

}  // namespace Commands
