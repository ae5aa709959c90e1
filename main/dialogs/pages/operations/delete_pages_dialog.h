#pragma once
// Which pages to delete: the compact page-range panel with "Delete" and "Cancel". OK is refused,
// after a message, for a list that is empty, names a page twice or names every page. GUI thread
// only.

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class DeletePagesDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 3600;

  DeletePagesDialog(int pageCount, int currentPage, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
};

}  // namespace Dialogs
