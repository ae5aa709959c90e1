/*
 * One template serves all five layouts: its argument is both the number handed to the view and the
 * distance of the command from kSingle. Execute sets the layout between the annotation and caret
 * calls and then refreshes, while Update takes the check mark from the layout the view reports.
 */
#pragma once
// Single page (2316), continuous (2317), facing (2318), facing continuous (2319) and the flipper
// (2320): checked while the view has that layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"
#include "main/commands/zoom/layout_dependents.h"

namespace Commands {

template <int Layout>
class LayoutAction : public CommandAction {
 public:
  LayoutAction() {
    // The tools the flipper switches off.
    SubscribeToTools();
    // Takes in the four sibling layouts and leaves out its own id: for Layout 2 these are kSingle
    // plus 0, 1, 3 and 4, so the ids must stay consecutive.
    for (int id = CommandId::kSingle; id <= CommandId::kFlipper; ++id) {
      if (id != CommandId::kSingle + Layout) SubscribeTo({id});
    }
    for (const int id : kLayoutFollowers) SubscribeTo({id});
    SubscribeTo({CommandId::kSplitDocument});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    // Both roles are needed, so nothing is touched when either is absent.
    if (!view || !pages) return;
    pages->InvalidateAnnotations();
    view->SetLayout(Layout);
    pages->UpdateCaret();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view) return;
    Enable();
    SetChecked(view->GetLayout() == Layout);
  }
};

using SingleAction = LayoutAction<0>;
using ContinuousAction = LayoutAction<1>;
using FacingAction = LayoutAction<2>;
using FacingContinuousAction = LayoutAction<3>;
using FlipperAction = LayoutAction<4>;

}  // namespace Commands
