#include "core/content/text/text_char.h"

#include "common/math/matrix.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"

namespace Core {

TextChar::TextChar(const TextState& state, std::string codeBytes) : code(std::move(codeBytes)) {
  Measure(state, state.font.GetFont().get());
}

TextChar::TextChar(const TextState& state, const std::shared_ptr<FontResource>& font, char32_t value) {
  if (font) code = EncodeOf(*font, value);
  Measure(state, font.get());
  unicode = value;
}

char32_t TextChar::UnicodeOf(const FontResource& font, std::string_view code) {
  const std::u16string text = font.GetUnicodeText(code);
  if (text.empty()) return 0;
  const char16_t first = text[0];
  if (first >= 0xD800 && first < 0xDC00) {
    if (text.size() < 2 || text[1] < 0xDC00 || text[1] >= 0xE000) return 0;
    return 0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{text[1]} - 0xDC00);
  }
  // A low surrogate alone is no character.
  if (first >= 0xDC00 && first < 0xE000) return 0;
  return first;
}

std::string TextChar::EncodeOf(const FontResource& font, char32_t unicode) { return font.EncodeUnicode(unicode); }

void TextChar::Measure(const TextState& state, const FontResource* font) {
  size = state.font.GetSize();
  if (!font) return;
  glyph = font->GetGlyphIndex(code);
  unicode = UnicodeOf(*font, code);
  width = ComputeWidth(state, font, code);
}

Math::Point TextChar::GetGlyphAdvance(const TextState& state) const {
  const auto& font = state.font.GetFont();
  const float glyphWidth = font ? font->GetWidth(code) : 0.0f;
  return Math::Point(glyphWidth * state.font.GetSize() * state.horizontalScaling / 100.0f, 0.0f);
}

bool TextChar::UpdateWidth(const TextState& state, const FontResource* font) {
  size = state.font.GetSize();
  width = ComputeWidth(state, font, code);
  return IsWordSpace();
}

bool TextChar::IsWordSpace(std::string_view code) {
  if (code.empty() || code[0] != ' ') return false;
  for (std::size_t i = 1; i < code.size(); ++i) {
    if (code[i] != '\0') return false;
  }
  return true;
}

float TextChar::ComputeWidth(const TextState& state, const FontResource* font, std::string_view code) {
  const float glyphWidth = font ? font->GetWidth(code) : 0.0f;
  float advance = glyphWidth * state.font.GetSize() + state.charSpacing;
  if (IsWordSpace(code)) advance += state.wordSpacing;
  return advance * state.horizontalScaling / 100.0f;
}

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
  textMatrix.Translate(advance.x, advance.y, true);
}

}  // namespace Core
