#pragma once
// Stamps page numbers (2612) on the pages chosen in the page-number dialog, in the format,
// position, font and size chosen there, once the document has finished loading.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class PageNumberAction : public PagesAction {
 public:
  PageNumberAction();
  void Update(const Command::ActionParams& params) override;
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
