#pragma once
// Writes the text of the phrases in content order: a line break where the baseline moves, a
// space where a gap is left between two runs on one line, where a run starts behind the one before
// or between two characters of a run (character and word spacing, as some producers space words).
// Each character gives the whole text its font maps it to, ligatures of the presentation forms
// spelt out, U+FFFD for U+0000.

#include <map>
#include <string>

#include "common/math/matrix.h"
#include "common/math/point.h"

namespace Core {
class Annotation;
class CPhrase;
class FontResource;
class PageElementSequence;
}  // namespace Core

namespace KeloBench {

class TextWriter {
 public:
  void Write(const Core::PageElementSequence& sequence);
  // The text of an annotation's current appearance where the page shows it (its form's box, turned
  // by the form's matrix, fitted to the annotation's rectangle); nothing for an annotation that is
  // hidden (by its flags or its optional content) or has no form to show.
  void WriteAppearance(const Core::Annotation& annotation);
  // The text so far, UTF-8.
  std::string& Text() { return text_; }

 private:
  // A gap wider than this share of the font size separates words.
  static constexpr float kWordGap = 0.15f;
  // So does a step back longer than this share: less is kerning (the A of a LaTeX logo).
  static constexpr float kBackGap = 0.8f;

  void Write(const Core::CPhrase& phrase, const Math::Matrix& toPage);
  // How much larger than the font size the glyphs of a Type 3 font are: its glyph space is its
  // own, so the size is guessed from the widths as other extractors do, taking an "m" for 0.6 of
  // the em, else a letter or any character for 0.5. 1 for every other font.
  float EmScale(const Core::FontResource& font);
  void Break(char separator);
  void Append(const std::u16string& units);

  std::string text_;
  std::map<const Core::FontResource*, float> emScales_;
  Math::Point lastEnd_;
  float lastSize_ = 0;
  float dirX_ = 1, dirY_ = 0;
  bool started_ = false;
};

}  // namespace KeloBench
