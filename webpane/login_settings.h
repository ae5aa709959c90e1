#pragma once
// What the sign-in dialog remembers for the next sign-in, in the settings store under
// "Webpane\InkpactLoginDialog": the option, the e-mail address and the sealed password.

#include <string>

#include "common/protected_data.h"

namespace Webpane {

struct LoginSettings {
  // 0 remember nothing, 1 the e-mail address, 2 the address and the password.
  int saveOption = 1;
  std::wstring email;
  std::wstring password;

  LoginSettings() = default;
  LoginSettings(const LoginSettings&) = delete;
  LoginSettings& operator=(const LoginSettings&) = delete;
  // The password does not outlive the view that held it.
  ~LoginSettings() { Wipe(); }

  // Store failures keep the defaults; nothing raises.
  void Load();
  // Ends quietly at the first failed write; nothing raises.
  void Save() const;
  void Wipe();
};

}  // namespace Webpane
