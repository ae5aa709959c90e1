#include "common/system_text.h"

namespace Common {

std::wstring FormatMessageText(Platform::ErrorCode code) { return Platform::ErrorMessage(code).value_or(L""); }

}  // namespace Common
