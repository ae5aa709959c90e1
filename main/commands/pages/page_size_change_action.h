#pragma once
// The page-size gallery's command (2601): the current page takes the size of the paper whose id
// the run carries. Off until the view can set pages up; without a paper id it does nothing.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class PageSizeChangeAction : public PagesAction {
 public:
  PageSizeChangeAction();
  void Update(const Command::ActionParams& params) override;
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
};

}  // namespace Commands
