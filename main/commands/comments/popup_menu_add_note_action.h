#pragma once
// Add note (2781) and add text (2782) from the page's context menu: a note, or a new text block
// with the caret in it, where the menu was opened.

#include "main/command/actions/frame_accessors.h"
#include "main/command/view_edit_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PopupMenuAddNoteAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Command::ViewEditPort* edit = Command::GetActiveView<Command::ViewEditPort>();
    if (!edit || !EditCommands::Allowed(EditCommands::kAnnotations)) return;
    edit->AddNoteAtLastRightClick();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }
};

class PopupMenuAddTextAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (Command::ViewEditPort* edit = Command::GetActiveView<Command::ViewEditPort>()) edit->AddTextAtLastRightClick();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }
};

}  // namespace Commands
