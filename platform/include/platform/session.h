#pragma once
// Who and where this process runs: its id, its login session and its user.

#include <cstdint>
#include <string>

namespace Platform {

std::uint32_t CurrentProcessId();

// The login session of this process (the kernel's audit session id); 0 when it has none.
std::uint32_t CurrentSessionId();

// The login name of the user this process runs for, as bytes; empty when it cannot be found.
std::string CurrentUserName();

}  // namespace Platform
