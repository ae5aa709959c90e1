#pragma once
// Deletes the pages chosen in the delete dialog (2377), as one undo step.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class DeletePageAction : public PagesAction {
 public:
  DeletePageAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
