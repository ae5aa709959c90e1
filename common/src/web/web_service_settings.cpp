#include "common/web/web_service_settings.h"

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"

namespace Common {

namespace {

std::string ReadValue(const wchar_t* name, const char* fallback) {
  try {
    const std::wstring value = Settings::GetRoot(Settings::Keys::SettingsPath)->GetString(name);
    if (!value.empty()) return WideToUtf8(value);
  } catch (const WinEx&) {
    // A missing or unreadable value keeps the built-in one.
  } catch (const std::exception&) {}
  return fallback;
}

}  // namespace

WebServiceSettings WebServiceSettings::Read() {
  WebServiceSettings settings;
  settings.host = ReadValue(L"WebServiceHost", DefaultHost);
  settings.namespaceUri = ReadValue(L"WebServiceNamespace", DefaultNamespace);
  return settings;
}

std::string WebServiceSettings::Endpoint(const std::string& path) const {
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

}  // namespace Common
