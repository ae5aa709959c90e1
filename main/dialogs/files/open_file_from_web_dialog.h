#pragma once
// Asks for the web address of a document to open: a hint, the address box and Open, which is
// enabled only while the box holds a web address (white space at either end aside). There is no
// Cancel button; the close box cancels. GUI thread only.

#include <string>

#include "main/command/command_ids.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class OpenFileFromWebDialog : public SkinDialog {
 public:
  static constexpr int kOpen = 11102, kAddress = 11103, kHint = 11104;

  explicit OpenFileFromWebDialog(Platform::Ui::Window* parent = nullptr);

  // The address without white space at either end; after Ok, what was confirmed.
  const std::wstring& Address() const { return address_; }

  // White space (as iswspace has it) cut from the end, then from the start.
  static std::wstring Trim(std::wstring text);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;

 private:
  void UpdateButton();

  std::wstring address_;
};

}  // namespace Dialogs
