#include "common/process/session.h"

#include "common/text_conversion.h"
#include "platform/active_console_session.h"
#include "platform/session.h"

namespace Common {

std::uint32_t GetCurrentSessionId() { return Platform::CurrentSessionId(); }

std::uint32_t GetActiveConsoleSessionId() { return Platform::ActiveConsoleSession(); }

std::wstring GetCurrentUserName() { return Utf8ToWide(Platform::CurrentUserName()); }

}  // namespace Common
