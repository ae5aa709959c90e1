#pragma once
// The permission notice: the message, the operation image, the notice's own image and the
// show-again flag, with the logic of its controls. A presenter shows it modally.

#include <string>

#include "main/command/command_ids.h"

namespace Command {

class PermissionDialog {
 public:
  static constexpr int kTemplate = 3551;
  static constexpr int kOwnImage = 3573;
  static constexpr int kMessageControl = 3454;
  static constexpr int kDoNotShowControl = 3453;
  static constexpr int kOkControl = 3455;

  // `operationImage` is a "PNG" resource id, 0 for none.
  PermissionDialog(std::wstring message, int operationImage);

  const std::wstring& GetMessage() const { return message_; }
  int GetOperationImage() const { return operationImage_; }
  // The caption and the check box's text, through the localisation (empty without one).
  std::wstring GetCaption() const;
  std::wstring GetDoNotShowText() const;

  // The check box was clicked and is now ticked (or clear).
  void OnDoNotShowClicked(bool ticked) { showAgain_ = !ticked; }
  bool ShowAgain() const { return showAgain_; }

 private:
  std::wstring message_;
  int operationImage_;
  bool showAgain_ = true;
};

}  // namespace Command
