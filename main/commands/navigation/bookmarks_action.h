#pragma once
// Bookmarks (2407): shows the bookmarks pane (docking pane 6) when it is closed and closes it
// otherwise; enabled while a document view is active.

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class BookmarksAction : public CommandAction {
 public:
  static constexpr int kBookmarksPane = 6;

  void Execute(const Command::ActionParams& params) override {
    if (!Command::HasMainFrame()) return;
    Command::GetMainFrame()->TogglePane(kBookmarksPane);
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }
};

}  // namespace Commands
