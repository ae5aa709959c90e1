#pragma once
// A simple font's encoding: single-byte code to glyph name, defined codes only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Core {

using Encoding = std::map<std::uint8_t, std::string>;

// The glyph name of a code, or null when the encoding does not define it.
const std::string* FindGlyphName(const Encoding& encoding, std::uint8_t code);
// The lowest code whose glyph name is exactly `name`.
std::optional<std::uint8_t> FindCodeOfGlyph(const Encoding& encoding, std::string_view name);

}  // namespace Core
