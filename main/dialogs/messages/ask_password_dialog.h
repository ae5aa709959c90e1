#pragma once
// The prompt for one password: the caller's prompt of one or more lines above a password edit of
// at most 32 characters, sized to the prompt and centred on the desktop. GUI thread only.

#include <memory>
#include <string>

#include "main/dialogs/messages/ask_password_layout.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class AskPasswordDialog : public SkinDialog {
 public:
  static constexpr int EditId = 3202;
  static constexpr int MaxLength = 32;

  explicit AskPasswordDialog(std::wstring prompt, Platform::Ui::Window* parent = nullptr);

  // The text typed when OK was pressed; empty otherwise.
  std::wstring GetPassword() const { return password_; }
  const AskPasswordLayout& Layout() const { return layout_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  std::wstring prompt_;
  std::wstring password_;
  AskPasswordLayout layout_;
  // What a queued bring-to-front finds: the dialog while it lives.
  std::shared_ptr<AskPasswordDialog*> self_ = std::make_shared<AskPasswordDialog*>(this);
};

}  // namespace Dialogs
