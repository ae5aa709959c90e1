#include "main/controls/edits/inplace_edit.h"

namespace Controls {

bool InplaceEdit::AcceptChar(char32_t c, const Platform::Ui::EditState& state) {
  const bool digit = c >= U'0' && c <= U'9';
  if (!digit && c != U'-' && c != 8 && c != 13) return false;
  if (c != U'-' && c != U'0') return true;
  if (state.start == 0 && state.end == 0) return false;
  const std::wstring& text = state.text;
  if (text.empty()) return false;
  const std::size_t minus = text.find(L'-');
  if (c == U'-') return minus == std::wstring::npos;
  // No range end begins with 0.
  return !(minus != std::wstring::npos && minus == text.size() - 1);
}

bool InplaceEdit::CleanUp(std::wstring& text) {
  if (text.empty() || (text.front() != L'-' && text.front() != L'0')) return false;
  text.erase(0, 1);
  return true;
}

}  // namespace Controls
