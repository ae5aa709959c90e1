#include "core/fonts/simple/glyph_name_unicode.h"

#include "core/fonts/encodings/character_encodings.h"

namespace Core {
namespace {

std::optional<std::uint32_t> ComponentValue(std::string_view component, CharacterEncodings& encodings) {
  if (const auto unicode = encodings.FindUnicode(component)) return *unicode;
  std::uint32_t value = 0;
  if (component.starts_with("uni")) {
    if (!ParseHexDigits(component.substr(3), value) || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return value;
  }
  if (component.starts_with("u")) {
    if (!ParseHexDigits(component.substr(1), value)) return std::nullopt;
    return value;
  }
  return 0;
}

}  // namespace

bool ParseHexDigits(std::string_view digits, std::uint32_t& value) {
  value = 0;
  for (char c : digits) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    value = (value << 4) | digit;
  }
  return true;
}

std::string GlyphNameToUTF16(std::string_view name) {
  name = name.substr(0, name.find('.'));
  auto& encodings = *CharacterEncodings::Instance();
  std::string result;
  while (!name.empty()) {
    const std::size_t end = name.find('_');
    const std::string_view component = name.substr(0, end);
    name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
    if (component.empty()) continue;
    if (const auto value = ComponentValue(component, encodings)) {
      result += static_cast<char>((*value >> 8) & 0xFF);
      result += static_cast<char>(*value & 0xFF);
    }
  }
  return result;
}

std::optional<std::uint32_t> SingleUnicodeOfGlyphName(std::string_view name) {
  name = name.substr(0, name.find('.'));
  if (name.empty() || name.find('_') != std::string_view::npos) return std::nullopt;
  const auto value = ComponentValue(name, *CharacterEncodings::Instance());
  if (!value || *value == 0) return std::nullopt;
  return value;
}

}  // namespace Core
