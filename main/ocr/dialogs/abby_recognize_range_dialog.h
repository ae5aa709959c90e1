#pragma once
// Which pages to recognise: the page-range panel of the page dialogs with OK and Cancel; OK is
// refused, after a message, while the panel gives no page. GUI thread only.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace OCR {

class ABBYRecognizeRangeDialog : public Dialogs::RangeDialogOwner {
 public:
  ABBYRecognizeRangeDialog(int pageCount, int currentPage, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
};

}  // namespace OCR
