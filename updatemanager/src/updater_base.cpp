#include "updatemanager/updater_base.h"

#include <charconv>
#include <cwchar>

#include "common/text_conversion.h"
#include "updatemanager/call_get_version_info.h"

namespace UpdateManager {

UpdaterBase::UpdaterBase(int productId, const std::shared_ptr<IGetCurrentProductVersion>& policy) {
  m_Valid = policy && policy->GetCurrentVersion(m_Current);
  if (m_Valid) CheckForUpdate(productId);
}

void UpdaterBase::CompareVersions() { m_State = m_Available > m_Current ? UpdateAvailable : UpToDate; }

void UpdaterBase::CheckForUpdate(int productId) {
  const VersionInfoResult result = CallGetVersionInfo(productId);
  if (result.first != 0) {
    m_Valid = false;
    return;
  }
  ReadVersionInfo(result.second);
}

void UpdaterBase::ReadVersionInfo(const std::wstring& reply) {
  m_Available = Version{};
  std::size_t cursor = 0;
  const struct {
    const wchar_t* tag;
    std::uint32_t* number;
  } fields[] = {{L"<main>", &m_Available.main},
                {L"<minor>", &m_Available.minor},
                {L"<build1>", &m_Available.build1},
                {L"<build2>", &m_Available.build2}};
  for (const auto& field : fields) {
    if (!m_Valid) break;
    const std::size_t tag = reply.find(field.tag, cursor);
    if (tag == std::wstring::npos) {
      m_Valid = false;
      break;
    }
    const std::size_t start = tag + std::wcslen(field.tag);
    const std::size_t end = reply.find(L'<', start);
    if (end == std::wstring::npos) {
      m_Valid = false;
      break;
    }
    const std::string text = Common::WideToUtf8(reply.substr(start, end - start));
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), *field.number);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size()) {
      *field.number = 0;
      m_Valid = false;
      break;
    }
    cursor = end;
  }
  if (!m_Valid) return;
  m_Url.clear();
  const std::size_t tag = reply.find(L"<url>", cursor);
  const std::size_t start = tag == std::wstring::npos ? tag : tag + 5;
  const std::size_t end = tag == std::wstring::npos ? tag : reply.find(L'<', start);
  if (end == std::wstring::npos) {
    m_Valid = false;
    return;
  }
  m_Url = reply.substr(start, end - start);
}

}  // namespace UpdateManager
