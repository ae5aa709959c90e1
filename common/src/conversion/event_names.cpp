#include "common/conversion/event_names.h"

namespace Common::Conversion {

std::wstring GetSuccessEventName(std::wstring_view conversionId) {
  return L"Global\\success_" + std::wstring(conversionId);
}

std::wstring GetFailEventName(std::wstring_view conversionId) { return L"Global\\fail_" + std::wstring(conversionId); }

}  // namespace Common::Conversion
