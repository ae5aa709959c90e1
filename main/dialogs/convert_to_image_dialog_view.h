#pragma once
// The window of the convert-to-image dialog over its controller: shows the controller's state in
// the controls and hands it their clicks. A page-range field stands in for the page-range panel.
// GUI thread.

#include "main/dialogs/convert_to_image_dialog.h"
#include "main/dialogs/skin_dialog.h"

class ConvertToImageDialogView : public SkinDialog {
 public:
  static constexpr int PageRangeId = 11070;

  ConvertToImageDialogView(ConvertToImageDialog& controller, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void Read();
  void Show();

  ConvertToImageDialog& controller_;
};
