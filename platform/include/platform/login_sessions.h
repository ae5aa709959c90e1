#pragma once
// The login manager's sessions of this machine and its change notices. Without a login manager
// (a container) there are no sessions and no notices, and nothing fails.

#include <cstdint>
#include <map>
#include <string>

namespace Platform {

class LoginSessions {
 public:
  LoginSessions();
  ~LoginSessions();
  LoginSessions(const LoginSessions&) = delete;
  LoginSessions& operator=(const LoginSessions&) = delete;

  // Every session with a numeric name (its audit session number) and its state ("active",
  // "online", "closing"). Raises std::runtime_error when the login manager cannot be asked.
  std::map<std::uint32_t, std::string> List() const;

  // Blocks until the login manager reports a change of the sessions (true) or until Wake was
  // called (false, also for every later Wait). One thread waits; Wake may come from any.
  bool Wait();
  void Wake();

 private:
  void* monitor_ = nullptr;
  int wakeFd_ = -1;
};

}  // namespace Platform
