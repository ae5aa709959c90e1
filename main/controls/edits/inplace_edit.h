#pragma once
// The in-place editor of the program's report control: it takes a page number or a range of two
// numbers joined by one minus sign, with no leading zero and no leading minus sign. Typed
// characters are filtered; what a paste or a typed-over selection leaves at the front is taken
// off one character per key release.

#include "platform/ui/edit_filter.h"

namespace Controls {

class InplaceEdit {
 public:
  InplaceEdit() = delete;

  // Whether typed character `c` goes in: digits, "-", Backspace and Enter, and "-" and "0" only
  // where a number or the range's end may take them.
  static bool AcceptChar(char32_t c, const Platform::Ui::EditState& state);
  // After a key release: a text starting with "-" or "0" loses that one character; whether it did.
  static bool CleanUp(std::wstring& text);
  static Platform::Ui::EditFilter Filter() { return {&AcceptChar, &CleanUp}; }
};

}  // namespace Controls
