/*
 * Turns a glyph name into text by cutting off the suffix, splitting the rest at "_" and appending
 * what each component gives. GlyphNameToCodePoints does this work; the UTF-16 and single-character
 * functions build on its result. A component that gives nothing is skipped, so the others still
 * count.
 */
#include "core/fonts/simple/glyph_name_unicode.h"

#include "core/fonts/encodings/character_encodings.h"

namespace Core {
namespace {

bool IsScalarValue(std::uint32_t value) { return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF); }

// Appends what one "_" component stands for; nothing when it stands for nothing.
void AppendComponent(std::string_view component, CharacterEncodings& encodings, std::u32string& out) {
  if (const auto unicode = encodings.FindUnicode(component)) {
    // The list maps a few names to U+0000 in no case; a zero would be no text all the same.
    if (*unicode != 0) out += static_cast<char32_t>(*unicode);
    // A listed name is settled here, even with a zero value, and never tried as "uni" or "u"
    // digits.
    return;
  }
  std::uint32_t value = 0;
  if (component.starts_with("uni")) {
    const std::string_view digits = component.substr(3);
    if (digits.empty() || digits.size() % 4 != 0) return;
    // Collected apart so that one bad group voids the whole component: uni0041D800 gives nothing,
    // not "A".
    std::u32string values;
    for (std::size_t i = 0; i < digits.size(); i += 4) {
      if (!ParseHexDigits(digits.substr(i, 4), value) || !IsScalarValue(value)) return;
      values += static_cast<char32_t>(value);
    }
    out += values;
    return;
  }
  if (component.starts_with("u")) {
    const std::string_view digits = component.substr(1);
    if (digits.size() < 4 || digits.size() > 6 || !ParseHexDigits(digits, value) || !IsScalarValue(value)) return;
    out += static_cast<char32_t>(value);
  }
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
    // Four bits per digit: "1D4" goes 0x1, 0x1D, 0x1D4. On a failure value keeps the digits read
    // so far, so callers must test the result first.
    value = (value << 4) | digit;
  }
  return true;
}

std::u32string GlyphNameToCodePoints(std::string_view name) {
  // A name that starts with a dot, such as ".notdef", becomes empty here and gives no text.
  name = name.substr(0, name.find('.'));
  auto& encodings = *CharacterEncodings::Instance();
  std::u32string result;
  while (!name.empty()) {
    const std::size_t end = name.find('_');
    const std::string_view component = name.substr(0, end);
    name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
    if (!component.empty()) AppendComponent(component, encodings, result);
  }
  return result;
}

std::u16string GlyphNameToUTF16(std::string_view name) {
  std::u16string units;
  for (const char32_t c : GlyphNameToCodePoints(name)) {
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      // U+1D400 less 0x10000 is 0xD400; its upper bits, 0x35, give 0xD835 and its lower ten, 0,
      // give 0xDC00.
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return units;
}

std::optional<std::uint32_t> SingleUnicodeOfGlyphName(std::string_view name) {
  // A ligature stays one glyph even where only one of its components gives a value.
  if (name.substr(0, name.find('.')).find('_') != std::string_view::npos) return std::nullopt;
  const std::u32string values = GlyphNameToCodePoints(name);
  if (values.size() != 1) return std::nullopt;
  return values.front();
}

}  // namespace Core
