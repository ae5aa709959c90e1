#include "main/controls/edits/numeric_float_edit.h"

#include <cwchar>

namespace Controls {

bool NumericFloatEdit::AcceptChar(char32_t c, const Platform::Ui::EditState& state) {
  if ((c >= U'0' && c <= U'9') || c == 8) return true;
  // Also when the point there lies in the selection being replaced.
  return c == U'.' && state.text.find(L'.') == std::wstring::npos;
}

float GetWindowFloat(const std::wstring& text) { return static_cast<float>(std::wcstod(text.c_str(), nullptr)); }

}  // namespace Controls
