#pragma once
// Save (57603): asks the saving permission, then saves a modified document in place (or through
// Save As for a file without path or a read-only one).

#include "main/commands/table/command_action.h"

class DocumentViewPort;

namespace Commands {

class SaveFileAction : public CommandAction {
 public:
  SaveFileAction();
  void Execute(const ActionParams& params) override;
  void Update(const ActionParams& params) override;
};

// Whether the view's tool blocks saving (clipping and crop hold uncommitted geometry).
bool ToolBlocksSaving(const DocumentViewPort& view);
// After a save: the properties pane shows nothing and the signatures pane lists the saved file.
void RefreshPanesAfterSave(DocumentViewPort& view);

}  // namespace Commands
