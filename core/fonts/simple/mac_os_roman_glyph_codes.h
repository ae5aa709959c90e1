#pragma once
// Glyph name to code in the Mac OS Roman character set, the encoding of a (1,0) cmap subtable:
// MacRomanEncoding with the Macintosh characters PDF leaves out, "Euro" at 0xDB and "space" only
// at 0x20. Built on first use and read-only afterwards.

#include <cstdint>
#include <map>
#include <string>

namespace Core {

const std::map<std::string, std::uint8_t, std::less<>>& MacOSRomanGlyphCodes();

}  // namespace Core
