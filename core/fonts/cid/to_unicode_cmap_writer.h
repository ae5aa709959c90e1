#pragma once
// The ToUnicode CMap of a composite font the program writes (Identity-H over an identity
// CID-to-glyph map, so a two-byte code, its CID and its glyph index are one number): one bfchar
// entry per used code whose glyph has a Unicode value, in blocks of at most 100.

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace Core {

// `glyphMap` maps a glyph index to one code point, written as one UTF-16 unit or, beyond U+FFFF,
// as a surrogate pair; `usedCodes` holds the code byte strings the font's text used. Every line
// ends in a line feed.
std::string MakeToUnicodeCMap(const std::map<std::uint16_t, char32_t>& glyphMap,
                              const std::set<std::string>& usedCodes);

}  // namespace Core
