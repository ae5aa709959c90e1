#include "services/recaster/title_file_name.h"

#include <cstdint>

#include "common/text_conversion.h"

namespace Recaster {

namespace {

constexpr wchar_t kReplacement = L'_';
// NAME_MAX is 255 bytes; the servitor may add ".pdf".
constexpr std::size_t kMaxNameBytes = 250;

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The UTF-8 length of one character.
std::size_t Utf8Length(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  if (code < 0x10000) return 3;
  return 4;
}

}  // namespace

std::wstring TitleFileName(std::string_view title) {
  std::wstring name = Common::Utf8ToWide(title);
  for (wchar_t& c : name) {
    if (c == L'/' || c == L'\\' || IsControl(c)) c = kReplacement;
  }
  // Dots in front hide the file ("." and ".." name folders); blanks at either end vanish.
  const std::size_t first = name.find_first_not_of(L" .");
  if (first == std::wstring::npos) return {};
  name.erase(0, first);
  std::size_t bytes = 0;
  std::size_t kept = 0;
  while (kept < name.size() && bytes + Utf8Length(name[kept]) <= kMaxNameBytes) bytes += Utf8Length(name[kept++]);
  name.resize(kept);
  name.erase(name.find_last_not_of(L' ') + 1);
  return name;
}

}  // namespace Recaster
