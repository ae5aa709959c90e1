#pragma once
// Row texts with at most one bold run: "{\b " opens it and the next "}" closes it. A backslash
// before "\", "{" or "}" stands for that character; any other backslash stays in the text. Later
// markers are ordinary text.

#include <string>

namespace Controls {

struct TreeMarkup {
  std::wstring before;
  std::wstring bold;
  std::wstring after;
  bool hasBold = false;  // an opening marker was found
  bool operator==(const TreeMarkup&) const = default;

  static TreeMarkup Split(const std::wstring& text);
  // The text as shown, markers removed.
  std::wstring Plain() const { return before + bold + after; }
};

}  // namespace Controls
