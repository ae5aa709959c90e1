#pragma once
// Full screen (2323): toggles the view's full-screen mode, checked while it is on.

#include "main/command/actions/frame_accessors.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/command_action.h"
#include "main/commands/zoom/layout_dependents.h"

namespace Commands {

class FullscreenAction : public CommandAction {
 public:
  FullscreenAction() {
    for (const int id : kLayoutFollowers) SubscribeTo({id});
  }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>();
    if (!view) return;
    view->SetFullScreen(!view->IsFullScreen());
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewZoomPort* view = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view) return;
    Enable();
    SetChecked(view->IsFullScreen());
  }
};

}  // namespace Commands
