#pragma once
// Edit mode (2308): the active view's edit tool selects and changes the objects on its pages.
// Checked while the view holds it; disabled in the flipper and while a text search runs.

#include "main/command/actions/frame_accessors.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class EditModeAction : public ToolModeAction {
 public:
  EditModeAction() : ToolModeAction(Command::Tool::kEdit) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->SetTool(Command::Tool::kEdit);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewZoomPort* zoom = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view || !zoom) return;
    if (view->IsSearching()) {
      Disable();
      return;
    }
    SetEnabled(zoom->GetLayout() != PageManager::kFlipper);
    CheckOwnTool(*view);
  }
};

}  // namespace Commands
