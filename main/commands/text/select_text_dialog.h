#pragma once
// Which pages' text to select: the page-range panel with "Select" and "Cancel". OK is refused,
// after a message, unless the pages form one run without gaps and none is given twice.
// GUI thread only.

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Commands {

class SelectTextDialog : public Dialogs::RangeDialogOwner {
 public:
  SelectTextDialog(int pageCount, int currentPage, Platform::Ui::Window* parent = nullptr);

  // Whether a page list may be selected: not empty, no page twice, one run of pages.
  static bool IsAcceptedRange(const std::vector<unsigned>& pages);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
};

}  // namespace Commands
