#pragma once
// The fonts that set a widget's text: the DA font for every character it can encode, and for the
// others an installed face that has the glyph (fontconfig's choice near the DA font's family),
// embedded once per face and document as a composite font that a save writes as a subset. A
// character no installed face has is left out and logged, never written as a code the font lacks.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace Core {

class FontResource;
class FontLookup;
class Repository;
class TextState;

class FallbackFonts {
 public:
  // `store` may be null (no file: no fallback).
  FallbackFonts(Repository* store, std::shared_ptr<FontResource> primary);

  // The font that shows the character; null when none can.
  std::shared_ptr<FontResource> FontFor(char32_t character);
  // The character's advance in `font` under the state (size 1 gives the advance per unit of size).
  static float AdvanceOf(const TextState& state, const FontResource& font, char32_t character);

 private:
  std::shared_ptr<FontResource> Find(char32_t character);

  Repository* store_;
  std::shared_ptr<FontResource> primary_;
  std::string family_;
  std::unordered_map<char32_t, std::shared_ptr<FontResource>> chosen_;
};

}  // namespace Core
