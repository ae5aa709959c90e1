#include "main/dialogs/forms/wizard_frame_page.h"

#include "main/dialogs/forms/wizard_frame.h"

namespace Dialogs {

WizardFramePage::WizardFramePage(const Platform::Ui::DialogTemplate& layout, int templateId, WizardFrame& frame)
    : SkinDialog(layout, &frame), templateId_(templateId), frame_(frame) {}

void WizardFramePage::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  OnInitDialog();
}

}  // namespace Dialogs
