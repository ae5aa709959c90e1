#pragma once
// The login session of the process that made a record, carried inside the service records.

#include <cstdint>

namespace Common {

class SessionIdContext {
 public:
  // The session of the current process.
  SessionIdContext();
  explicit SessionIdContext(std::uint32_t sessionId) : SessionId(sessionId) {}

  std::uint32_t SessionId = 0;
};

}  // namespace Common
