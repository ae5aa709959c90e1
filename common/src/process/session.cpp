#include "common/process/session.h"

#include "common/text_conversion.h"
#include "platform/session.h"

namespace Common {

std::uint32_t GetCurrentSessionId() { return Platform::CurrentSessionId(); }

std::wstring GetCurrentUserName() { return Utf8ToWide(Platform::CurrentUserName()); }

}  // namespace Common
