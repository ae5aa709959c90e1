#pragma once
// A drop-down list of a dialog that shows its whole text in a tip while that text is wider than the
// closed box, so a long file path can be read without opening the list.

namespace Platform::Ui {
class Dialog;
}

namespace Dialogs {

class ToolTipCombo {
 public:
  // Binds to the list `id` of `dialog` (once the dialog exists, before it shows).
  ToolTipCombo(Platform::Ui::Dialog& dialog, int id);

  int GetId() const { return id_; }

 private:
  int id_;
};

}  // namespace Dialogs
