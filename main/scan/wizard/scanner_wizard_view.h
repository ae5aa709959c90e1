#pragma once
// The scanner wizard's window over its controller: the banner on the left, the controls of the
// five pages on the right (only the current page's shown), Back, Next and Cancel at the bottom.
// It shows the controller's state and hands it the user's changes. GUI thread.

#include "main/dialogs/skin/skin_dialog.h"
#include "main/scan/wizard/scanner_wizard.h"

namespace Scanner {

class ScannerWizardView : public Dialogs::SkinDialog {
 public:
  ScannerWizardView(ScannerWizard& wizard, Platform::Ui::Window* parent = nullptr);

  ScannerWizard& Wizard() { return wizard_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  // The controls into the controller, and the controller's state into the controls.
  void Read();
  void Show();

  ScannerWizard& wizard_;
};

}  // namespace Scanner
