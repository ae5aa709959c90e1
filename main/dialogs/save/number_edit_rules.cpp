#include "main/dialogs/save/number_edit_rules.h"

#include <algorithm>
#include <cwctype>

namespace Dialogs {

namespace {

// Far past every range: longer numbers stand for themselves only as "too large".
constexpr long long kCap = 1'000'000'000LL;

}  // namespace

long long NumberEditRules::LeadingNumber(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  long long value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
    value = std::min(value * 10 + (text[at] - L'0'), kCap);
  return negative ? -value : value;
}

int NumberEditRules::WholeNumber(const std::wstring& text) {
  if (text.empty()) return 0;
  long long value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    value = std::min(value * 10 + (c - L'0'), kCap);
  }
  return static_cast<int>(value);
}

int NumberEditRules::Target(long long typed, int lastAccepted) {
  return typed < kMinTarget || typed > kMaxTarget ? lastAccepted : static_cast<int>(typed);
}

int NumberEditRules::Threshold(long long typed, int target) {
  const long long most = static_cast<long long>(target) * kThresholdFactor;
  return typed < target || typed > most ? static_cast<int>(std::min(most, kCap)) : static_cast<int>(typed);
}

int NumberEditRules::TileSize(long long typed, int lastAccepted) {
  return typed < kMinTile || typed > kMaxTile ? lastAccepted : static_cast<int>(typed);
}

}  // namespace Dialogs
