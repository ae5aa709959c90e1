#pragma once
// The address a new submit button sends its form to: an editable list of the addresses confirmed
// earlier in this run (the first dialog of a run offers "http://"), the last one selected. OK
// takes only a web address with a host (http or https) or a mail address (mailto); anything else
// is refused after a message and the dialog stays open. GUI thread only.

#include <string>

#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class SubmitDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 11350, kAddress = 11351, kLabel = 11352;

  explicit SubmitDialog(Platform::Ui::Window* parent = nullptr);

  // The confirmed address; empty until OK.
  std::wstring GetUrl() const { return url_; }
  // Whether OK takes the text as an address.
  static bool IsSubmitAddress(const std::wstring& text);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  std::wstring url_;
};

}  // namespace Dialogs
