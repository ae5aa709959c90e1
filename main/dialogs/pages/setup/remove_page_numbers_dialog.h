#pragma once
// Which pages lose their page numbers: the page-range panel with "OK" and "Cancel". OK is
// refused, after a message, for a list that is empty or names a page twice. GUI thread only.

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class RemovePageNumbersDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 11000;

  RemovePageNumbersDialog(int pageCount, int currentPage, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
};

}  // namespace Dialogs
