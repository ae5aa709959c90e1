#pragma once
// Add bookmark (2780) from the page's context menu: the bookmarks pane shown, and a bookmark of the
// document going to the point where the menu was opened.

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/command/view_edit_port.h"
#include "main/commands/edit/edit_command_rules.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class PopupMenuAddBookmarkAction : public CommandAction {
 public:
  static constexpr int kBookmarksPane = 6;

  void Execute(const Command::ActionParams&) override {
    Command::ViewEditPort* edit = Command::GetActiveView<Command::ViewEditPort>();
    if (!edit || !EditCommands::Allowed(EditCommands::kChangeContent)) return;
    if (Command::HasMainFrame()) Command::GetMainFrame()->ShowPane(kBookmarksPane);
    edit->AddBookmarkAtLastRightClick();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }
};

}  // namespace Commands
