/*
 * Steps the number in an edit's text and formats the result; six significant digits hide float
 * noise, so 0.2 plus a step reads "0.3".
 */
#include "main/controls/fields/float_spin.h"

#include <algorithm>
#include <cwchar>

#include "main/controls/edits/numeric_float_edit.h"

namespace Controls {

std::wstring FloatSpin::Stepped(const std::wstring& text, int direction) {
  const float value = GetWindowFloat(text) + (direction > 0 ? Step : -Step);
  // Stepping 0.05 down stops at "0".
  return Format(std::max(value, 0.0f));
}

std::wstring FloatSpin::Format(float value) {
  wchar_t buffer[32];
  std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%g", static_cast<double>(value));
  return buffer;
}

}  // namespace Controls
