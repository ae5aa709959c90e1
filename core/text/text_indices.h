#pragma once
// The six indices that name one symbol of a document's text: page, text block, paragraph, word,
// part slot (0 to n-1 the word's n parts, n its separator) and symbol in that slot.

#include <compare>
#include <cstdint>

namespace Core {

struct TextIndices {
  std::int32_t page = 0;
  std::int32_t block = 0;
  std::int32_t paragraph = 0;
  std::int32_t word = 0;
  std::int32_t part = 0;
  std::int32_t symbol = 0;

  bool operator==(const TextIndices&) const = default;
  // Lexicographic, each index compared as a signed integer.
  auto operator<=>(const TextIndices&) const = default;
};

}  // namespace Core
