#pragma once
// One character shown by a phrase: its code bytes as the content has them, the font's glyph and
// Unicode value for the code, and its advance in the phrase's text space. A phrase keeps its
// characters packed (TextChars); this record is the form one character is made in on its own
// (a character typed or placed by code) and the home of the rules every character follows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/math/matrix.h"
#include "common/math/point.h"

namespace Core {

class FontResource;
class TextState;

class TextChar {
 public:
  TextChar() = default;
  // Glyph, Unicode value and width through the text state's font (all 0 without one).
  TextChar(const TextState& state, std::string code);
  // The font's code for the Unicode value, then as above through that font; the record keeps the
  // value given.
  TextChar(const TextState& state, const std::shared_ptr<FontResource>& font, char32_t unicode);

  // The font's Unicode value of the code as one code point (a surrogate pair joined); 0 when the
  // font gives none.
  static char32_t UnicodeOf(const FontResource& font, std::string_view code);
  // The font's whole text for the code: UnicodeOf's code point first, then any further ones (a
  // ligature's letters; surrogate pairs joined, zeros and lone surrogates left out); empty when
  // the first is 0.
  static std::u32string TextOf(const FontResource& font, std::string_view code);
  // The code that shows the code point in the font; one zero byte when it has none.
  static std::string EncodeOf(const FontResource& font, char32_t unicode);

  // A code whose first byte is 32 and whose further bytes are all 0.
  static bool IsWordSpace(std::string_view code);
  bool IsWordSpace() const { return IsWordSpace(code); }
  bool IsSpace() const { return unicode == U' '; }
  // (glyph width × size + Tc [+ Tw for a word space]) × Tz / 100, the width of a horizontal run.
  static float ComputeWidth(const TextState& state, const FontResource* font, std::string_view code);
  // How far the text matrix moves after the character: along x by its width, or for a vertical
  // font along y by the vertical displacement w1y / 1000 × size (no horizontal scaling there).
  Math::Point GetAdvance(const TextState& state) const { return Advance(state, code, width); }
  // Moves the text matrix by the advance, prepended.
  void AdvanceMatrix(const TextState& state, Math::Matrix& textMatrix) const {
    AdvanceMatrix(state, code, width, textMatrix);
  }
  static Math::Point Advance(const TextState& state, std::string_view code, float width);
  // The glyph alone, without character or word spacing: (glyph width × size × Tz / 100, 0).
  Math::Point GetGlyphAdvance(const TextState& state) const;
  // Width and size again from the state and the font; whether the character is a word space.
  bool UpdateWidth(const TextState& state, const FontResource* font);
  static void AdvanceMatrix(const TextState& state, std::string_view code, float width, Math::Matrix& textMatrix);

  bool selected = false;
  float width = 0;
  float size = 0;
  std::string code;
  std::int32_t glyph = 0;
  char32_t unicode = 0;
  // The code points of the character's text after the first, as TextChars::Char's.
  std::u32string more;

 private:
  void Measure(const TextState& state, const FontResource* font);
};

}  // namespace Core
