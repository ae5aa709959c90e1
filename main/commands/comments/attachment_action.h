#pragma once
// Attachments (2400): shows the attachments pane (docking pane 4) when it is closed and closes it
// otherwise, also without an active view; enabled while a document view is active whose document
// offers changes of its attachments.

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class AttachmentAction : public CommandAction {
 public:
  static constexpr int kAttachmentsPane = 4;
  static constexpr unsigned kModifyAttachments = Command::Permission::kModifyAttachments;

  void Execute(const Command::ActionParams& params) override {
    if (!Command::HasMainFrame()) return;
    Command::GetMainFrame()->TogglePane(kAttachmentsPane);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentPermissions* permissions =
        Command::HasActiveDocumentView() ? Command::GetActiveDocumentPermissions() : nullptr;
    SetEnabled(permissions && permissions->IsOffered(kModifyAttachments));
  }
};

}  // namespace Commands
