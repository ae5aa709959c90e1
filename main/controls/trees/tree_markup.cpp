/*
 * Splits a row's text into the part before its first bold run, the run and the rest, undoing
 * escapes in each. Markers are searched in the raw text first and the parts unescaped afterwards,
 * since unescaping earlier would make \{ look like a real brace.
 */
#include "main/controls/trees/tree_markup.h"

#include <string_view>

namespace Controls {

namespace {

constexpr std::wstring_view kOpen = L"{\\b ";

bool IsEscaped(wchar_t c) { return c == L'\\' || c == L'{' || c == L'}'; }

// Appends text[from, to) with its escapes undone.
void Unescape(const std::wstring& text, std::size_t from, std::size_t to, std::wstring& out) {
  for (std::size_t i = from; i < to; ++i) {
    // A backslash that ends the range or precedes another character is kept as text.
    if (text[i] == L'\\' && i + 1 < to && IsEscaped(text[i + 1])) ++i;
    out += text[i];
  }
}

// The first unescaped occurrence of `what` at or after `from`; npos when none.
std::size_t FindMarker(const std::wstring& text, std::size_t from, std::wstring_view what) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text.compare(i, what.size(), what) == 0) return i;
    // Steps over the escaped character too, so it can never start a marker.
    if (text[i] == L'\\' && i + 1 < text.size() && IsEscaped(text[i + 1])) ++i;
  }
  return std::wstring::npos;
}

}  // namespace

TreeMarkup TreeMarkup::Split(const std::wstring& text) {
  TreeMarkup parts;
  const std::size_t open = FindMarker(text, 0, kOpen);
  if (open == std::wstring::npos) {
    Unescape(text, 0, text.size(), parts.before);
    return parts;
  }
  parts.hasBold = true;
  Unescape(text, 0, open, parts.before);
  const std::size_t start = open + kOpen.size();
  // The first unescaped brace closes the run; nested groups are not counted.
  const std::size_t close = FindMarker(text, start, L"}");
  if (close == std::wstring::npos) {
    Unescape(text, start, text.size(), parts.bold);
    return parts;
  }
  Unescape(text, start, close, parts.bold);
  Unescape(text, close + 1, text.size(), parts.after);
  return parts;
}

}  // namespace Controls
