#pragma once
// Asks once before the program looks online for a newer version, with a box that allows it to
// look by itself from then on. Asked only while automatic checks are not allowed. GUI thread only.

#include "main/command/command_ids.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class CheckForUpdateDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 9900;
  static constexpr int kAllowAutomatic = 9903, kExplanation = 9904, kPrompt = 9905;
  // The ribbon's "Allow Automatic Updates" command, which shows the stored choice.

  explicit CheckForUpdateDialog(Platform::Ui::Window* parent = nullptr);

  // Whether the manual check may go ahead: at once when automatic checks are allowed, else when
  // the user pressed Continue.
  static bool Ask(Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
};

}  // namespace Dialogs
