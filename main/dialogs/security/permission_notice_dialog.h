#pragma once
// The notice that the document's security refuses an operation: the refusal's text and a box
// that silences this kind of notice until the document is opened or saved again. It runs over
// the permission notice, which keeps the user's choice however the window closes. GUI thread only.

#include "main/dialogs/skin/skin_dialog.h"

namespace Command {
class PermissionDialog;
}

namespace Dialogs {

class PermissionNoticeDialog : public SkinDialog {
 public:
  explicit PermissionNoticeDialog(Command::PermissionDialog& notice, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  Command::PermissionDialog& notice_;
};

}  // namespace Dialogs
