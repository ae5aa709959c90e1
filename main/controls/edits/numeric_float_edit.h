#pragma once
// An edit for a non-negative decimal number (page sizes, margins, scanning values): digits,
// Backspace and one decimal point get in; everything else typed is dropped, the control
// characters of copy, cut and paste included. Pasted text is not filtered.

#include <string>

#include "platform/ui/edit_filter.h"

namespace Controls {

class NumericFloatEdit {
 public:
  NumericFloatEdit() = delete;

  static bool AcceptChar(char32_t c, const Platform::Ui::EditState& state);
  static Platform::Ui::EditFilter Filter() { return {&AcceptChar, {}}; }
};

// A window's text as a number: leading blanks, an optional sign, digits, a decimal point and an
// exponent, read as far as they go (0 when nothing fits), as a 32-bit float.
float GetWindowFloat(const std::wstring& text);

}  // namespace Controls
