#pragma once
// The custom margins (2605): the pages and margins chosen in the margin dialog, once the document
// has finished loading; the content of those pages is moved inside the margins.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class PageMarginSetupAction : public PagesAction {
 public:
  PageMarginSetupAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
