#pragma once
// The messages start-up shows: through the program's message box once the dialogs provide it,
// through the platform's box until then.

#include <string>

namespace App {

class MessagePort {
 public:
  virtual ~MessagePort() = default;
  // `type` holds Platform::Ui::MessageBoxType bits; the answer is the button's result id.
  virtual int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned type) = 0;
};

}  // namespace App
