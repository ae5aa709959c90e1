/*
 * Turns a character code into its glyph, text and advance through a font, and moves the text
 * matrix by that advance. Both constructors end in Measure, which fills the record from the static
 * helpers. Those helpers need only a code and a state, so characters kept in another form can
 * follow the same rules. Widths are recomputed only on request: after a change of state,
 * UpdateWidth must run before the matrix is advanced.
 */
#include "core/content/text/text_char.h"

#include <utility>

#include "common/math/matrix.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"

namespace Core {

TextChar::TextChar(const TextState& state, std::string codeBytes) : code(std::move(codeBytes)) {
  Measure(state, state.font.GetFont().get());
}

TextChar::TextChar(const TextState& state, const std::shared_ptr<FontResource>& font, char32_t value) {
  // Without a font the code stays empty, and Measure then sets only the size.
  if (font) code = EncodeOf(*font, value);
  Measure(state, font.get());
  // Must follow Measure, which overwrites both fields with the font's text for the code. That text
  // can differ from the value asked for, for instance when the font has no code for it.
  unicode = value;
  more.clear();
}

namespace {

bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The code points of UTF-16 text from `at` on, a pair joined, a lone surrogate and a zero left out.
std::u32string CodePointsFrom(const std::u16string& text, std::size_t at) {
  std::u32string out;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // For D835 DC00 this gives 0x10000 + (0x35 << 10) + 0 = 0x1D400. The increment steps over
      // the low half, so it is not read again as a lone surrogate.
      out += 0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[++i]} - 0xDC00);
    } else if (unit != 0 && !IsHigh(unit) && !IsLow(unit)) {
      out += unit;
    }
  }
  return out;
}

// The first code point of the text (0 when it is none) and where the rest begins.
std::pair<char32_t, std::size_t> FirstCodePoint(const std::u16string& text) {
  if (text.empty()) return {0, 0};
  const char16_t first = text[0];
  if (IsHigh(first)) {
    // A lone high surrogate counts as no character but still uses up one unit.
    if (text.size() < 2 || !IsLow(text[1])) return {0, 1};
    return {0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{text[1]} - 0xDC00), 2};
  }
  // A low surrogate alone is no character.
  if (IsLow(first)) return {0, 1};
  return {first, 1};
}

}  // namespace

char32_t TextChar::UnicodeOf(const FontResource& font, std::string_view code) {
  return FirstCodePoint(font.GetUnicodeText(code)).first;
}

std::u32string TextChar::TextOf(const FontResource& font, std::string_view code) {
  const std::u16string text = font.GetUnicodeText(code);
  const auto [first, rest] = FirstCodePoint(text);
  // Without a first code point the whole text is dropped, even if valid letters follow it.
  if (first == 0) return {};
  // Most characters are one unit: nothing to decode.
  if (rest == text.size()) return std::u32string(1, first);
  return first + CodePointsFrom(text, rest);
}

std::string TextChar::EncodeOf(const FontResource& font, char32_t unicode) { return font.EncodeUnicode(unicode); }

void TextChar::Measure(const TextState& state, const FontResource* font) {
  size = state.font.GetSize();
  // Glyph, text and width keep their defaults of zero or empty.
  if (!font) return;
  glyph = font->GetGlyphIndex(code);
  std::u32string text = TextOf(*font, code);
  unicode = text.empty() ? 0 : text[0];
  more = text.size() > 1 ? text.substr(1) : std::u32string();
  width = ComputeWidth(state, font, code);
}

Math::Point TextChar::GetGlyphAdvance(const TextState& state) const {
  const auto& font = state.font.GetFont();
  const float glyphWidth = font ? font->GetWidth(code) : 0.0f;
  return Math::Point(glyphWidth * state.font.GetSize() * state.horizontalScaling / 100.0f, 0.0f);
}

bool TextChar::UpdateWidth(const TextState& state, const FontResource* font) {
  // Code, glyph and text stay as they are; only values that depend on the state are renewed.
  size = state.font.GetSize();
  width = ComputeWidth(state, font, code);
  return IsWordSpace();
}

bool TextChar::IsWordSpace(std::string_view code) {
  // The first byte decides: a space followed by zeros passes, a zero followed by a space does not.
  if (code.empty() || code[0] != ' ') return false;
  for (std::size_t i = 1; i < code.size(); ++i) {
    if (code[i] != '\0') return false;
  }
  return true;
}

float TextChar::ComputeWidth(const TextState& state, const FontResource* font, std::string_view code) {
  const float glyphWidth = font ? font->GetWidth(code) : 0.0f;
  float advance = glyphWidth * state.font.GetSize() + state.charSpacing;
  // Spacing is added before the scaling, so Tz stretches it too: width 0.5 at size 10 with Tc 1
  // and Tz 200 gives 12.
  if (IsWordSpace(code)) advance += state.wordSpacing;
  return advance * state.horizontalScaling / 100.0f;
}

// The width passed in matters only for horizontal fonts. For a vertical one with w1y -1000, size
// 10 and Tc 1, the step is -10 + 1 = -9 along y.
Math::Point TextChar::Advance(const TextState& state, std::string_view code, float width) {
  const auto& font = state.font.GetFont();
  if (font && font->IsVertical()) {
    // Vertical metrics are in thousandths of text space.
    float dy = font->GetVerticalMetrics(code).w1y / 1000.0f * state.font.GetSize() + state.charSpacing;
    if (IsWordSpace(code)) dy += state.wordSpacing;
    return Math::Point(0.0f, dy);
  }
  return Math::Point(width, 0.0f);
}

void TextChar::AdvanceMatrix(const TextState& state, std::string_view code, float width, Math::Matrix& textMatrix) {
  const Math::Point advance = Advance(state, code, width);
  // Prepending makes the step count in text space: under a matrix that doubles x, an advance of 5
  // moves the origin by 10.
  textMatrix.Translate(advance.x, advance.y, true);
}

}  // namespace Core
