#pragma once
// The script of a JavaScript action in a fixed-pitch editor whose Tab puts in four blanks; the
// dialog can be sized, the editor filling it beside the buttons. An empty script is taken.
// GUI thread only.

#include <string>

#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class JavaScriptActionDialog : public SkinDialog {
 public:
  static constexpr int kScript = 7301;
  // The window is not made smaller than this (pixels).
  static constexpr int kMinimumWidth = 219, kMinimumHeight = 107;

  explicit JavaScriptActionDialog(std::wstring script, Platform::Ui::Window* parent = nullptr);

  // After OK: the script as edited.
  const std::wstring& GetScript() const { return script_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnSize(int width, int height) override;

 private:
  std::wstring script_;
  bool initialized_ = false;
};

}  // namespace Dialogs
