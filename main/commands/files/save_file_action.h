#pragma once
// Save (57603): asks the saving permission, then saves a modified document in place (or through
// Save As for a file without path or a read-only one).

#include "main/commands/table/command_action.h"

namespace Command {
class ViewToolsPort;
}  // namespace Command

namespace Commands {

class SaveFileAction : public CommandAction {
 public:
  SaveFileAction();
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

// Whether the view's tool blocks saving (clipping and crop hold uncommitted geometry).
bool ToolBlocksSaving(const Command::ViewToolsPort& view);
// After a save: the properties pane shows nothing and the signatures pane lists the saved file.
void RefreshPanesAfterSave();

}  // namespace Commands
