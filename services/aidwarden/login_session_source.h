#pragma once
// The session source of the machine's login manager.

#include "platform/login_sessions.h"
#include "services/aidwarden/session_source.h"

namespace Aidwarden {

class LoginSessionSource final : public SessionSource {
 public:
  std::map<std::uint32_t, std::string> Sessions() override { return logins_.List(); }
  bool Wait() override { return logins_.Wait(); }
  void Wake() override { logins_.Wake(); }

 private:
  Platform::LoginSessions logins_;
};

}  // namespace Aidwarden
