#pragma once

#include <cstdint>
#include <string>

namespace Common {

// The login session of the current process; 0 when it belongs to none.
std::uint32_t GetCurrentSessionId();

// The login session of the user at the physical console (seat0's active session), else the
// current process's.
std::uint32_t GetActiveConsoleSessionId();

// The name of the user the program runs for, used as the default author of annotations; empty
// when it cannot be found.
std::wstring GetCurrentUserName();

}  // namespace Common
