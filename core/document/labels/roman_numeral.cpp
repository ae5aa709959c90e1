#include "core/document/labels/roman_numeral.h"

#include <array>
#include <string_view>
#include <utility>

namespace Core {

std::string ToRomanNumeral(std::int32_t number) {
  static constexpr std::array<std::pair<std::string_view, std::int32_t>, 13> kSymbols{{
      {"M", 1000},
      {"CM", 900},
      {"D", 500},
      {"CD", 400},
      {"C", 100},
      {"XC", 90},
      {"L", 50},
      {"XL", 40},
      {"X", 10},
      {"IX", 9},
      {"V", 5},
      {"IV", 4},
      {"I", 1},
  }};
  std::string text;
  if (number <= 0) return text;
  // The thousands in one go: a large number would otherwise append one "M" at a time.
  text.assign(static_cast<std::size_t>(number / 1000), 'M');
  number %= 1000;
  for (const auto& [symbol, value] : kSymbols) {
    while (number >= value) {
      text += symbol;
      number -= value;
    }
  }
  return text;
}

}  // namespace Core
