#include "main/controls/properties/digital_id_extension.h"

namespace Controls {

void EnsureDigitalIdExtension(std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  const std::size_t dot = path.rfind(L'.');
  const bool named = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
  const std::wstring extension = named ? path.substr(dot) : std::wstring();
  if (extension != L".p12" && extension != L".pfx") path += L".pfx";
}

}  // namespace Controls
