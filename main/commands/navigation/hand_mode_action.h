#pragma once
// Hand mode (2306): the active view drags its pages; checked while the view holds the hand tool,
// enabled in every layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class HandModeAction : public ToolModeAction {
 public:
  HandModeAction() : ToolModeAction(Command::Tool::kHand) {}

  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view) return;
    view->SetTool(Command::Tool::kHand);
    // Shown checked at once, before its own refresh.
    Check();
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!view) return;
    Enable();
    CheckOwnTool(*view);
  }
};

}  // namespace Commands
