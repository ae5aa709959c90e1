#pragma once
// The clipping tool (2572 and 2570): switches between the edit tool and the clipping tool, in which
// the selected image's clips are drawn, moved and deleted. Checked in the clipping tool.

#include "main/command/tool.h"
#include "main/command/view_images_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class ClippAction : public ToolModeAction {
 public:
  ClippAction() : ToolModeAction(Command::Tool::kClipping) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    if (!view || !ImageCommands::Allowed(ImageCommands::kModifyContents)) return;
    view->SetTool(view->GetTool() == Command::Tool::kClipping ? Command::Tool::kEdit : Command::Tool::kClipping);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!tools || !view) return;
    const bool clipping = tools->GetTool() == Command::Tool::kClipping;
    if (view->GetTransformerKind() == 0) {
      Disable();
    } else {
      SetEnabled((ImageCommands::Offered(ImageCommands::kModifyContents) && view->IsTransformerSelected() &&
                  view->GetTransformerKind() == ImageCommands::kImageKind) ||
                 clipping);
    }
    SetChecked(clipping);
  }
};

}  // namespace Commands
