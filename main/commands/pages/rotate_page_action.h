#pragma once
// Turns the pages chosen in the rotate dialog (2401) to its angle, as one undo step; the dialog
// opens on the start page's present rotation. Only once the document has finished loading.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class RotatePageAction : public PagesAction {
 public:
  RotatePageAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
