#pragma once
// The address of an "Open a Web Page" action: an editable list of the addresses entered earlier in
// this run. OK with an empty text is refused after a message; any other text is taken as it is.
// GUI thread only.

#include <string>

#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class EditURIDialog : public SkinDialog {
 public:
  static constexpr int kLabel = 5571, kAddress = 5570;

  // `address` is shown first and, after OK, holds the address entered.
  EditURIDialog(std::wstring& address, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  std::wstring& address_;
};

}  // namespace Dialogs
