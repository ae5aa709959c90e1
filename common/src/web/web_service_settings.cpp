#include "common/web/web_service_settings.h"

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"

namespace Common {

namespace {

std::string ReadValue(const wchar_t* name, const char* fallback) {
  // A missing or unreadable value keeps the built-in one.
  const std::wstring value =
      Settings::ReadString(Settings::GetRoot(Settings::Keys::SettingsPath), name).value_or(std::wstring());
  return value.empty() ? std::string(fallback) : WideToUtf8(value);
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
