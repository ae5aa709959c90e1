#pragma once
// Select Text (2307): the active view's select-text tool, whose drag selects page text to copy.
// Checked while the view holds it, disabled in the flipper layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class CopyModeAction : public ToolModeAction {
 public:
  CopyModeAction() : ToolModeAction(Command::Tool::kSelectText) {}

  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->SetTool(Command::Tool::kSelectText);
    // Shown checked at once, before its own refresh.
    Check();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewZoomPort* zoom = ActiveViewOrDisable<Command::ViewZoomPort>();
    if (!view || !zoom) return;
    SetEnabled(zoom->GetLayout() != PageManager::kFlipper);
    CheckOwnTool(*view);
  }
};

}  // namespace Commands
