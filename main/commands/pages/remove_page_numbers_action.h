#pragma once
// Takes the page numbers out of the pages chosen in its dialog (2699), once the document has
// finished loading; the user is told on how many pages numbers were found. A run that carries a
// window (the page-number dialog's button) opens the dialog over that window.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class RemovePageNumbersAction : public PagesAction {
 public:
  RemovePageNumbersAction();
  void Update(const Command::ActionParams& params) override;
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
