/*
 * Completes bare addresses in place and tells which schemes may be written as links; a bare
 * address passes the second test only after the first function has completed it.
 */
#include "main/convert/preprocessing/links/link_target.h"

#include <cwctype>

#include "common/links/link_patterns.h"

namespace Converter::Preprocessing {

void NormalizeLinkTarget(std::wstring& target) {
  // Searching backwards from position 0 can match only at the start, so rfind serves as a prefix
  // test.
  if (Common::GetEmailRegex().Matches(target) && target.rfind(L"mailto:", 0) != 0) {
    target.insert(0, L"mailto:");
  } else if (target.rfind(L"www.", 0) == 0) {
    target.insert(0, L"http://");
  }
}

bool IsWritableLinkTarget(const std::wstring& target) {
  const auto colon = target.find(L':');
  if (colon == std::wstring::npos) return false;
  std::wstring scheme = target.substr(0, colon);
  for (wchar_t& c : scheme) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return scheme == L"http" || scheme == L"https" || scheme == L"mailto" || scheme == L"ftp";
}

}  // namespace Converter::Preprocessing
