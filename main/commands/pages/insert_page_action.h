#pragma once
// Inserts the pages chosen in the insert dialog (2375): blank pages (made like their neighbour in
// size and rotation), pages of another file or copies of the document's own, as one undo step.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class InsertPageAction : public PagesAction {
 public:
  InsertPageAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
