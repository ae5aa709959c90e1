#pragma once
// Gives the pages chosen in the background dialog (2576) a background of its colour, as one undo
// step.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class PageBackgroundAction : public PagesAction {
 public:
  PageBackgroundAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
