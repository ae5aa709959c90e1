/*
 * One template gives both directions, chosen at compile time. Execute needs the zoom and the
 * navigation role of the active view, and Update decides from the layout alone whether the command
 * is offered.
 */
#pragma once
// Rotate the view left (2359) or right (2360); not in the flipper layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

template <bool Left>
class RotateAction : public CommandAction {
 public:
  RotateAction() { SubscribeTo({CommandId::kZoom, CommandId::kGoToPage}); }

  // Does not look at the layout itself: the flipper is kept out only by the enabled state that
  // Update sets.
  void Execute(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!view || !pages) return;
    pages->InvalidateAnnotations();
    if constexpr (Left) {
      view->RotateLeft();
    } else {
      view->RotateRight();
    }
    // Comes after the turn, so the caret is updated for the rotated view.
    pages->UpdateCaret();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    // Without an active view the test stops at the null pointer and the command is disabled.
    SetEnabled(view && view->GetLayout() != PageManager::kFlipper);
  }
};

using LeftRotateAction = RotateAction<true>;
using RightRotateAction = RotateAction<false>;

}  // namespace Commands
