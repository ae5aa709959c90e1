#pragma once
// Where the session watcher learns the login sessions and their changes: the login manager, or
// a scripted source in tests.

#include <cstdint>
#include <map>
#include <string>

namespace Aidwarden {

class SessionSource {
 public:
  virtual ~SessionSource() = default;
  // Every session id with its state ("active", "online", ...); raises std::runtime_error when
  // the sessions cannot be listed.
  virtual std::map<std::uint32_t, std::string> Sessions() = 0;
  // Blocks until the sessions may have changed (true) or until Wake (false, also afterwards).
  virtual bool Wait() = 0;
  virtual void Wake() = 0;
};

}  // namespace Aidwarden
