#pragma once
// Snapshot (2411): the active view's snapshot tool, whose band is taken as a picture or as a new
// document of the cropped pages; pressed again it gives the edit tool back (not the tool used
// before). Checked while the view holds it; disabled for a .wwf document and where the document
// does not offer copying.

#include "main/command/actions/frame_accessors.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class SnapshotAction : public ToolModeAction {
 public:
  static constexpr unsigned kCopyRule = Command::Permission::kCopyAlternate;

  SnapshotAction() : ToolModeAction(Command::Tool::kSnapshot) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!view || !permissions || !permissions->IsAllowed(kCopyRule, true)) return;
    view->SetTool(view->GetTool() == Command::Tool::kSnapshot ? Command::Tool::kEdit : Command::Tool::kSnapshot);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
    // A view without its document's controller leaves the command as it is.
    if (!view || !Command::GetActiveDocumentController()) return;
    const Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    SetEnabled(permissions && permissions->IsOffered(kCopyRule) && !Command::IsActiveDocumentWwf());
    CheckOwnTool(*view);
  }
};

}  // namespace Commands
