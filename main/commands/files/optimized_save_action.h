#pragma once
// Reduce File Size (2575): the optimised-save settings dialog. From the ribbon (no parameters) its
// OK goes on to Save As with the optimised type chosen; from the Save As dialog's settings button
// (Params<bool> false) OK only stores the settings. Enabled over a loaded PDF document whose
// permissions offer the optimised save.

#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"
#include "main/dialogs/save/optimized_save_dialog.h"

namespace Commands {

class OptimizedSaveAction : public CommandAction {
 public:
  OptimizedSaveAction() { SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}); }

  void Execute(const Command::ActionParams& params) override {
    const auto* flag = Command::AsParams<bool>(params);
    const bool continueToSaveAs = !flag || flag->value;
    if (continueToSaveAs) {
      Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
      if (!Command::HasActiveDocumentView() || (permissions && !permissions->IsAllowed(kKind, true))) return;
    }
    Dialogs::OptimizedSaveDialog dialog(nullptr, continueToSaveAs);
    if (dialog.DoModal() == Platform::Ui::DialogResult::Ok && continueToSaveAs)
      Command::ActionRegistry::RunWith(CommandId::kSaveFileAs, Command::Params<bool>(true));
  }
  void Update(const Command::ActionParams&) override {
    const Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    SetEnabled(Command::HasActiveDocumentView() && (!permissions || permissions->IsOffered(kKind)) &&
               !Command::IsActiveDocumentWwf());
  }

 private:
  static constexpr unsigned kKind = Command::Permission::kOptimizedSave;
};

}  // namespace Commands
