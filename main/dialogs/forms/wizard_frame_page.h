#pragma once
// One page of a WizardFrame: a child dialog the frame shows beside its step list while the page's
// step is current. A page that checks its input before the wizard finishes overrides CanFinish.
// GUI thread only.

#include <string>

#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class WizardFrame;

class WizardFramePage : public SkinDialog {
 public:
  WizardFramePage(const Platform::Ui::DialogTemplate& layout, int templateId, WizardFrame& frame);

  int TemplateId() const { return templateId_; }
  WizardFrame& Frame() const { return frame_; }
  // The title the frame shows above the page.
  const std::wstring& Title() const { return title_; }
  // Builds the controls once, before the frame first shows the page.
  void Initialize();
  // Asked for each step when the user finishes; false keeps the wizard open on this page.
  virtual bool CanFinish() { return true; }
  // The frame shows the page for its step, or hides it when the step is left.
  virtual void OnShown() {}
  virtual void OnHidden() {}

 protected:
  void SetTitle(std::wstring title) { title_ = std::move(title); }

 private:
  int templateId_;
  WizardFrame& frame_;
  std::wstring title_;
  bool initialized_ = false;
};

}  // namespace Dialogs
