#pragma once
// Type text (2765): switches the active view between the type-text tool, whose click starts a
// new text block, and the edit tool. Always offered; checked while the tool is current.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class TypeTextAction : public ToolModeAction {
 public:
  TypeTextAction() : ToolModeAction(Command::Tool::kTypeText) {}

  void Execute(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!tools) return;
    tools->SetTool(tools->GetTool() == Command::Tool::kTypeText ? Command::Tool::kEdit : Command::Tool::kTypeText);
    Refresh(Command::EmptyParams);
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(true);
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    SetChecked(tools && tools->GetTool() == Command::Tool::kTypeText);
  }
};

}  // namespace Commands
