#pragma once
// Create PDF from the clipboard (2368): a new document from the blank template, then the
// clipboard pasted onto it in its view; enabled with a main frame while the clipboard holds
// something pastable. Save follows it.

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/view_edit_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class ImportClipboardToPDF : public CommandAction {
 public:
  ImportClipboardToPDF() { SubscribeTo({CommandId::kSaveFile}); }

  void Execute(const Command::ActionParams&) override {
    Command::ApplicationPort* application = Command::GetApplication();
    if (!application) return;
    // The new document is one the program made: unsaved until the user saves it.
    application->CreateNewDocument();
    if (Command::ViewEditPort* view = Command::GetActiveView<Command::ViewEditPort>()) view->PasteFromClipboard();
  }
  void Update(const Command::ActionParams&) override {
    const Command::ApplicationPort* application = Command::GetApplication();
    SetEnabled(Command::HasMainFrame() && application && application->ClipboardHasPastableData());
  }
};

}  // namespace Commands
