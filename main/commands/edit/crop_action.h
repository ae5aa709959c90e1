#pragma once
// The crop tool (2586): pressed with a selected image it gives the image a crop frame; pressed
// again it records the crop as one undo step (one that changes nothing when the frame was left
// whole), keeps the cropped image selected and returns to the edit tool. Checked in the crop tool.

#include "main/command/tool.h"
#include "main/command/view_images_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class CropAction : public ToolModeAction {
 public:
  CropAction() : ToolModeAction(Command::Tool::kCrop) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
    if (!tools || !view || !ImageCommands::Allowed(ImageCommands::kModifyContents)) return;
    if (tools->GetTool() == Command::Tool::kCrop && view->GetTransformerKind() == ImageCommands::kCropKind)
      view->FinishCrop();
    else if (tools->GetTool() == Command::Tool::kCrop)
      tools->SetTool(Command::Tool::kEdit);
    else
      view->StartCrop();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    Command::ViewImagesPort* view = ActiveViewOrDisable<Command::ViewImagesPort>();
    if (!tools || !view) return;
    const unsigned kind = view->GetTransformerKind();
    if (kind == 0 || view->IsVectorImageSelected()) {
      Disable();
      return;
    }
    SetEnabled(ImageCommands::Offered(ImageCommands::kModifyContents) && view->IsTransformerSelected() &&
               (kind == ImageCommands::kImageKind || kind == ImageCommands::kCropKind));
    CheckOwnTool(*tools);
  }
};

}  // namespace Commands
