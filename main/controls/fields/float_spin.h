#pragma once
// The spin buttons of the page-size and margin edits: a click moves the edit's number by a tenth,
// never below 0, and writes it back with six significant digits (3.1, 0.3, 12).

#include <string>

namespace Controls {

class FloatSpin {
 public:
  static constexpr float Step = 0.1f;

  // The edit's text after a click on the up (1) or down (-1) button.
  static std::wstring Stepped(const std::wstring& text, int direction);
  // The number with six significant digits, as the edits and messages show it.
  static std::wstring Format(float value);
};

}  // namespace Controls
