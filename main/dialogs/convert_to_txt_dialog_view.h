#pragma once
// The window of the convert-to-text dialog over its controller: shows the controller's state in
// the controls and hands it their clicks. A page-range field stands in for the page-range panel.
// GUI thread.

#include "main/dialogs/convert_to_txt_dialog.h"
#include "main/dialogs/skin_dialog.h"

class ConvertToTxtDialogView : public SkinDialog {
 public:
  static constexpr int PageRangeId = 10620;

  ConvertToTxtDialogView(ConvertToTxtDialog& controller, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  // The controls into the controller, and the controller's state into the controls.
  void Read();
  void Show();

  ConvertToTxtDialog& controller_;
};
