#pragma once
// One character of a text block: a phrase of the page content and the character's index in it.
// The symbol holds no text of its own; the phrase (owned by its text object) has it.
#include <cstdint>
#include <string>

#include "common/math/rectangle.h"

namespace Core {

class CPhrase;

struct Symbol {
  CPhrase* phrase = nullptr;
  std::int32_t index = 0;

  Symbol Next() const { return Symbol{phrase, index + 1}; }
  Symbol Prev() const { return Symbol{phrase, index - 1}; }
  // The character's box in the block frame.
  Math::Rectangle GetRect() const;
  // The character's Unicode code point (0 when its font gives none).
  char32_t GetUnicode() const;
  // The character's whole text, a ligature's every letter (empty when its font gives none).
  std::u32string GetText() const;
  // The character's flags: bit 0 is set while it is selected.
  std::uint8_t GetFlag() const;
  bool Equals(char32_t c) const { return GetUnicode() == c; }
  // Both lower-cased by the process-wide locale's classification, then compared.
  bool EqualsIgnoreCase(char32_t c) const;

  bool operator==(const Symbol&) const = default;
};

}  // namespace Core
