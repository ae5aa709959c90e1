#pragma once
// What the form-data operations tell the user. The program shows its message box, with texts in
// the interface language; tests record what was said.

#include <string>

namespace Core {

class IFormMessages {
 public:
  virtual ~IFormMessages() = default;
  // A required field, named by its full name, has no value. Returns once the user has closed the
  // message.
  virtual void ShowRequiredFieldEmpty(const std::wstring& fullName) = 0;
};

}  // namespace Core
