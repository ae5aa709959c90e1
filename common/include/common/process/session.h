#pragma once

#include <cstdint>
#include <string>

namespace Common {

// The login session of the current process; 0 when it belongs to none.
std::uint32_t GetCurrentSessionId();

// The name of the user the program runs for, used as the default author of annotations; empty
// when it cannot be found.
std::wstring GetCurrentUserName();

}  // namespace Common
