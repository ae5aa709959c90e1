#pragma once
// Writes the pages chosen in the extract dialog (2453) into a new document and opens it; the
// document itself is not changed.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class ExtractPagesAction : public PagesAction {
 public:
  ExtractPagesAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
