#pragma once
// Find (57636) and page previews (2598): show their pane (5, the search pane; 7, the page
// previews) when it is closed or hidden and close it otherwise; enabled while a document view is
// active.

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class FindAction : public CommandAction {
 public:
  static constexpr int kSearchPane = 5;
  static constexpr int kPagePreviewsPane = 7;

  FindAction() : FindAction(kSearchPane) {}

  void Execute(const Command::ActionParams&) override {
    if (!Command::HasMainFrame()) return;
    Command::GetMainFrame()->TogglePane(pane_);
    Refresh(Command::ActionParams());
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }

 protected:
  explicit FindAction(int pane) : pane_(pane) {}

 private:
  int pane_;
};

class PagePreviewAction : public FindAction {
 public:
  PagePreviewAction() : FindAction(kPagePreviewsPane) {}
};

}  // namespace Commands
