#pragma once
// Deletes the selected image or drawing (11408) as one undo step.

#include "main/command/tool.h"
#include "main/commands/command_action.h"
#include "main/commands/image_command_rules.h"

class DeleteVectorImage : public CommandAction {
 public:
  DeleteVectorImage() { SubscribeTo({KELO_IMAGE_SAVE_UNDO_REDO}); }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    if (ImageCommands::Allowed(ImageCommands::kInsertImage))
      view->DeleteSelectedElement();
    else
      Refresh(params);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(ImageCommands::Offered(ImageCommands::kModifyContents) && view->GetTool() == Command::Tool::kEdit);
  }
};
