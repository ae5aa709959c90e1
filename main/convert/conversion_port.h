#pragma once
// What a conversion asks of the user while it runs on its worker thread: a message, or a question
// with buttons. The program's port hands each to the GUI thread and waits there for the answer
// with the progress dialog still open; tests answer from a script.

#include <stop_token>
#include <string>
#include <vector>

namespace Converter {

class ConversionPort {
 public:
  // Button result ids and icon kinds of the program's message box.
  static constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;
  static constexpr unsigned kIconError = 1, kIconWarning = 2;

  virtual ~ConversionPort() = default;
  // Both are called on the worker thread and return once answered, or at once (kCancel) when
  // `stop` is requested, also while they wait.
  // A message titled with the product name and one OK button.
  virtual void ShowMessage(const std::wstring& text, unsigned iconKind, std::stop_token stop) = 0;
  // The id of the pressed button, kCancel when the box was closed without a choice.
  virtual int Ask(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind,
                  std::stop_token stop) = 0;
};

}  // namespace Converter
