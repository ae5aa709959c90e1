#pragma once
// Which pages to move and where: the compact page-range panel titled "From", then "To" with
// "Before" or "After" and a page number. OK is refused, after a message, for an invalid list, a
// page number outside the document, or a page that is itself among those moved. GUI thread only.

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class RelocatePagesDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 4000;
  static constexpr int LocationId = 4001, PageNumberId = 4002, ToGroupId = 4003, LocationLabelId = 4004,
                       PageLabelId = 4005;
  static constexpr int kBefore = 0, kAfter = 1;

  RelocatePagesDialog(int pageCount, int currentPage, Platform::Ui::Window* parent = nullptr);

  // The page the moved pages follow (-1: in front of the first page); valid after OK.
  int GetTargetIndex() const { return target_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  int target_ = -1;
};

}  // namespace Dialogs
