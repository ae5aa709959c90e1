#pragma once
// The text of a glyph name, by the rules of the glyph list's naming convention: the part before
// the first "." counts ("zero.pnum" is "zero"); it falls apart at "_" into components (f_f_i);
// each component is a glyph-list name, "uni" followed by groups of four upper-case hexadecimal
// digits (one character each, uni00410042 is "AB"), or "u" followed by four to six of them
// (u1D400 is U+1D400). Surrogates and values past U+10FFFF give nothing, as does any other
// component.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core {

// The code points of the name, in order; empty when no component gives any.
std::u32string GlyphNameToCodePoints(std::string_view name);
// The same as UTF-16.
std::u16string GlyphNameToUTF16(std::string_view name);
// Upper-case hexadecimal digits; the last eight count. False for any other character.
bool ParseHexDigits(std::string_view digits, std::uint32_t& value);
// The one character the name stands for, in full (u1F600 is U+1F600); nothing for a name of
// several characters or of none, nor for a ligature name.
std::optional<std::uint32_t> SingleUnicodeOfGlyphName(std::string_view name);

}  // namespace Core
