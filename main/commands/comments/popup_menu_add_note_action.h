#pragma once
// Add note (2781) and add text (2782) from the page's context menu: a note, or a new text block
// with the caret in it, where the menu was opened.

#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PopupMenuAddNoteAction : public CommandAction {
 public:
  void Execute(const ActionParams&) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view || !EditCommands::Allowed(EditCommands::kAnnotations)) return;
    view->AddNoteAtLastRightClick();
  }
  void Update(const ActionParams&) override { SetEnabled(HasActiveDocumentView()); }
};

class PopupMenuAddTextAction : public CommandAction {
 public:
  void Execute(const ActionParams&) override {
    if (DocumentViewPort* view = GetActiveDocumentView()) view->AddTextAtLastRightClick();
  }
  void Update(const ActionParams&) override { SetEnabled(HasActiveDocumentView()); }
};

}  // namespace Commands
