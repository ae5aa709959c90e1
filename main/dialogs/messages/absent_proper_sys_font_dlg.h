#pragma once
// Tells the user that a character cannot be edited because the document's font is not installed,
// with a box to tick for not seeing the notice again. The choice belongs to the object: a caller
// that wants it to last keeps one object for as long. GUI thread only.

#include <string>
#include <utility>

#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class AbsentProperSysFontDlg : public SkinDialog {
 public:
  static constexpr int kMessage = 6510, kDoNotShowAgain = 6511;
  // What DoModal answers once the user asked not to see the notice again.
  static constexpr int kNotShown = -1;

  explicit AbsentProperSysFontDlg(Platform::Ui::Window* parent = nullptr);

  // Shows the notice; kNotShown at once, showing nothing, after OK with the box ticked.
  int DoModal() override;
  bool WillShow() const { return show_; }
  // A line added under the message at the next showing, such as the characters concerned; empty
  // for none.
  void SetDetail(std::wstring detail) { detail_ = std::move(detail); }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  bool show_ = true;
  std::wstring detail_;
};

}  // namespace Dialogs
