#pragma once
// Moves the pages chosen in the move dialog (2376) before or after a page, as one undo step. The
// dialog opens on the current page, whoever runs the command.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class MovePageAction : public PagesAction {
 public:
  MovePageAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
