/*
 * Ranks naming-table records by platform and encoding, turns their bytes into narrow text, and
 * lets a candidate displace the kept record only if it ranks higher or the kept one is unusable.
 */
#include "core/fonts/faces/sfnt_name_record.h"

#include <locale>

namespace Core {

int SfntNameRecord::Rank() const {
  if (platformId == 1 && encodingId == 0) return 3;
  if (platformId == 3 && encodingId == 1) return 2;
  if (platformId == 7 && encodingId == 3) return 1;
  return 0;
}

std::string SfntNameRecord::GetText() const {
  if (platformId == 1 && encodingId == 0) return bytes;
  const auto& ctype = std::use_facet<std::ctype<wchar_t>>(std::locale());
  std::string text;
  text.reserve(bytes.size() / 2);
  // The bound at + 1 skips a trailing odd byte, so three bytes give one character.
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto unit = static_cast<wchar_t>(std::uint8_t(bytes[at]) << 8 | std::uint8_t(bytes[at + 1]));
    char narrow = ctype.narrow(unit, '\0');
    // Latin-1 code units keep their byte where the locale (the classic one) narrows only ASCII.
    if (narrow == '\0' && unit != 0) narrow = unit <= 0xFF ? static_cast<char>(unit) : '?';
    text += narrow;
  }
  return text;
}

bool SfntNameRecord::Replaces(const SfntNameRecord& kept) const {
  if (*this == kept || !IsUsable()) return false;
  // On equal ranks the kept record stays.
  return !kept.IsUsable() || Rank() > kept.Rank();
}

}  // namespace Core
