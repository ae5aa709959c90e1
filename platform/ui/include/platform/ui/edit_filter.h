#pragma once
// What an edit control hands its owner before a typed character goes in: the character with the
// text and selection as they are, so that the owner can refuse it; and, after a key is released,
// the text, which the owner may correct. Pasted text is not filtered.

#include <cstddef>
#include <functional>
#include <string>

namespace Platform::Ui {

struct EditState {
  std::wstring text;
  // The selection from start to end; the caret is an empty selection.
  std::size_t start = 0;
  std::size_t end = 0;
};

// True lets the character into the edit. Backspace (8) and Enter (13) are asked too.
using CharFilter = std::function<bool(char32_t c, const EditState& state)>;
// True when the text was changed; the edit then shows it with the caret at its end.
using KeyUpFilter = std::function<bool(std::wstring& text)>;

struct EditFilter {
  CharFilter onChar;
  KeyUpFilter onKeyUp;
  explicit operator bool() const { return onChar || onKeyUp; }
};

}  // namespace Platform::Ui
