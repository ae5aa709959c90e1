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
  // The font's code for the Unicode value, then as above through that font.
  TextChar(const TextState& state, const std::shared_ptr<FontResource>& font, std::uint16_t unicode);

  // A code whose first byte is 32 and whose further bytes are all 0.
  static bool IsWordSpace(std::string_view code);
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
  static void AdvanceMatrix(const TextState& state, std::string_view code, float width, Math::Matrix& textMatrix);

  bool selected = false;
  float width = 0;
  float size = 0;
  std::string code;
  std::int32_t glyph = 0;
  std::uint16_t unicode = 0;

 private:
  void Measure(const TextState& state, const FontResource* font);
};

}  // namespace Core
