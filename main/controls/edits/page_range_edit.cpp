#include "main/controls/edits/page_range_edit.h"

#include <algorithm>

namespace Controls {

namespace {

// Whether the range that ends `left` already has its dash: a "-" after the last of `ends`.
bool RangeHasDash(const std::wstring& left, const wchar_t* ends) {
  const std::size_t dash = left.rfind(L'-');
  if (dash == std::wstring::npos) return false;
  const std::size_t end = left.find_last_of(ends);
  return end == std::wstring::npos || dash > end;
}

}  // namespace

bool PageRangeEdit::AcceptChar(char32_t c, const Platform::Ui::EditState& state) const {
  if ((c >= U'0' && c <= U'9') || c == 8) return true;
  if (!IsSeparator(c)) return false;
  const std::wstring& text = state.text;
  if (state.start == 0 || text.empty()) return false;
  const std::size_t start = std::min(state.start, text.size());
  const std::size_t after = std::min(state.end, text.size() - 1);
  return CanInsertSeparator(text.substr(0, start), c, text[start - 1], text[after]);
}

bool PageRangeEdit::IsSeparator(char32_t c) const { return c == U'-' || c == U','; }

bool PageRangeEdit::CanInsertSeparator(const std::wstring& left, char32_t c, char32_t before, char32_t after) const {
  const auto separator = [](char32_t s) { return s == U'-' || s == U','; };
  if (separator(before) || separator(after)) return false;
  return c != U'-' || !RangeHasDash(left, L",");
}

bool MultiPageRangeEdit::IsSeparator(char32_t c) const { return c == U'-' || c == U',' || c == U';'; }

bool MultiPageRangeEdit::CanInsertSeparator(const std::wstring& left, char32_t c, char32_t before,
                                            char32_t after) const {
  const auto separator = [](char32_t s) { return s == U'-' || s == U',' || s == U';'; };
  if (separator(before) || separator(after)) return false;
  return c != U'-' || !RangeHasDash(left, L",;");
}

}  // namespace Controls
