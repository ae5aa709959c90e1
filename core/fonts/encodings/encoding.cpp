/*
 * Searches an encoding in both directions: by code through the map's key, by name through a scan
 * that stops at the first match.
 */
#include "core/fonts/encodings/encoding.h"

namespace Core {

const std::string* FindGlyphName(const Encoding& encoding, std::uint8_t code) {
  auto found = encoding.find(code);
  return found == encoding.end() ? nullptr : &found->second;
}

std::optional<std::uint8_t> FindCodeOfGlyph(const Encoding& encoding, std::string_view name) {
  for (const auto& [code, glyph] : encoding) {
    if (glyph == name) return code;
  }
  return std::nullopt;
}

}  // namespace Core
