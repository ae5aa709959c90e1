#pragma once
// The window of the convert-to-image dialog over its controller: shows the controller's state in
// the controls and hands it their clicks, with the pages of the page-range panel at the top.
// GUI thread.

#include "main/dialogs/convert/convert_to_image_dialog.h"
#include "main/dialogs/convert/export_dialog.h"

namespace Dialogs {

class ConvertToImageDialogView : public ExportDialog {
 public:
  // The image export makes no content check.
  ConvertToImageDialogView(Core::Document& document, int currentPage, ConvertToImageDialog& controller,
                           Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void Read();
  void Show();

  ConvertToImageDialog& controller_;
};

}  // namespace Dialogs
