#pragma once
// The window of the convert-to-text dialog over its controller: shows the controller's state in
// the controls and hands it their clicks, with the pages of the page-range panel at the top.
// GUI thread.

#include "main/dialogs/convert/convert_to_txt_dialog.h"
#include "main/dialogs/convert/export_dialog.h"

namespace Dialogs {

class ConvertToTxtDialogView : public ExportDialog {
 public:
  // `analyzer` may be null: no content check.
  ConvertToTxtDialogView(Core::Document& document, int currentPage, ConvertToTxtDialog& controller,
                         ContentAnalyzer* analyzer, Platform::Ui::Window* parent = nullptr);
  ~ConvertToTxtDialogView() override;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  // The controls into the controller, and the controller's state into the controls.
  void Read();
  void Show();

  ConvertToTxtDialog& controller_;
};

}  // namespace Dialogs
