#pragma once
// Unicode values of glyph names that the glyph list does not know: the uniXXXX and uXXXX forms and
// ligature names joined by "_" (f_f_i), with ".suffix" variants dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core {

// The UTF-16 units of the name, one per "_" component that gives a value (the glyph list, then
// uniXXXX without surrogates, then uXXXX, else 0), each as two big-endian bytes; a value above
// 0xFFFF keeps its low 16 bits. Empty when every component was skipped.
std::string GlyphNameToUTF16(std::string_view name);
// Upper-case hexadecimal digits; the last eight count. False for any other character.
bool ParseHexDigits(std::string_view digits, std::uint32_t& value);
// The one character the name stands for, in full (u1F600 is U+1F600); nothing for a ligature
// or a name without a value.
std::optional<std::uint32_t> SingleUnicodeOfGlyphName(std::string_view name);

}  // namespace Core
