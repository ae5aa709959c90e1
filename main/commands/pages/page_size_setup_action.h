#pragma once
// The custom page size (2602): the pages and size chosen in the page-size dialog, once the
// document has finished loading.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class PageSizeSetupAction : public PagesAction {
 public:
  PageSizeSetupAction();
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
