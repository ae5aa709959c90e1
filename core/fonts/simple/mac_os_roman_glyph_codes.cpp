/*
 * Inverts the MacRoman table from code to name into name to code, then lays the Macintosh
 * additions over it.
 */
#include "core/fonts/simple/mac_os_roman_glyph_codes.h"

#include "core/fonts/encodings/standard_encodings.h"

namespace Core {

const std::map<std::string, std::uint8_t, std::less<>>& MacOSRomanGlyphCodes() {
  // A function-local static, so concurrent first calls build it once and the returned reference
  // stays valid until the process ends.
  static const auto table = [] {
    std::map<std::string, std::uint8_t, std::less<>> codes;
    for (const auto& [code, name] : StandardEncodings::MacRoman()) {
      if (code == 0xCA || code == 0xDB) continue;  // the second space; currency became Euro
      codes.emplace(name, code);
    }
    static const std::pair<const char*, std::uint8_t> kMacOnly[] = {
        {"notequal", 0xAD},    {"infinity", 0xB0},  {"lessequal", 0xB2}, {"greaterequal", 0xB3},
        {"partialdiff", 0xB6}, {"summation", 0xB7}, {"product", 0xB8},   {"pi", 0xB9},
        {"integral", 0xBA},    {"Omega", 0xBD},     {"radical", 0xC3},   {"approxequal", 0xC5},
        {"Delta", 0xC6},       {"lozenge", 0xD7},   {"apple", 0xF0},     {"Euro", 0xDB},
    };
    // Assignment replaces a code already present for the name, whereas emplace above keeps the
    // first.
    for (const auto& [name, code] : kMacOnly) codes[name] = code;
    return codes;
  }();
  return table;
}

}  // namespace Core
