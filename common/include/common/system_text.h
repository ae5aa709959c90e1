#pragma once
// The system's wording of an error code.

#include <string>

#include "platform/error_code.h"

namespace Common {

// The system's text for `code`; empty when it has none.
std::wstring FormatMessageText(Platform::ErrorCode code);

}  // namespace Common
