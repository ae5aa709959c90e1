#pragma once
// The code converter for a font character map, chosen by the map's encoding tag (FreeType's
// FT_Encoding values, four characters packed high byte first).

#include <cstdint>
#include <memory>

#include "core/fonts/encodings/code_converter.h"

namespace Core {

constexpr std::uint32_t EncodingTag(char a, char b, char c, char d) {
  return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16 |
         std::uint32_t(std::uint8_t(c)) << 8 | std::uint32_t(std::uint8_t(d));
}

// Unicode ('unic') gives the identity; the Adobe standard, expert and Latin-1, Apple Roman,
// Microsoft symbol, SJIS, GB 2312, Big5, Wansung and Johab maps convert through their table. Any
// other tag (none, Adobe custom, old Latin-2, ...) throws CFont_Exception "bad font encoding".
std::shared_ptr<CodeConverter> CreateCodeConverter(std::uint32_t encodingTag);

}  // namespace Core
