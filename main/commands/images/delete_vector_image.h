/*
 * Reaches the active view through two ports: the images port deletes the selected element, the
 * tools port supplies the current tool for the enabled state. Execute refreshes the command itself
 * only when the permission is refused.
 */
#pragma once
// Deletes the selected image or drawing (11408) as one undo step.

#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DeleteVectorImage : public CommandAction {
 public:
  // The macro expands to three command ids separated by commas, so the braces hold three entries.
  DeleteVectorImage() { SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO}); }

  void Execute(const Command::ActionParams& params) override {
    Command::ViewImagesPort* view = Command::GetActiveView<Command::ViewImagesPort>();
    if (!view) return;
    if (ImageCommands::Allowed(ImageCommands::kInsertImage))
      view->DeleteSelectedElement();
    else
      Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!view) return;
    SetEnabled(ImageCommands::Offered(ImageCommands::kModifyContents) && view->GetTool() == Command::Tool::kEdit);
  }
};

}  // namespace Commands
