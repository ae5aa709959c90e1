#pragma once
// One run of a word: a phrase of the page content and one symbol per character of it, symbol i
// referring to character i. The symbol operations edit the phrase and the symbols together, so
// the two always hold the same number of characters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/math/point.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/textmodel/symbol.h"

namespace Core {

// The ascent and descent of a font per unit of its size, in the block frame.
struct StandInMetrics {
  float ascent = 0;
  float descent = 0;
};

class WordPart {
 public:
  // Spacing 0; one symbol per character of the phrase. The phrase is not owned.
  WordPart(float rise, CPhrase* phrase);

  float GetSpacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  float GetRise() const { return rise_; }
  void SetRise(float rise) { rise_ = rise; }
  CPhrase* GetPhrase() const { return phrase_; }
  bool HasPhrase(const CPhrase* phrase) const { return phrase_ == phrase; }
  const Symbol& GetSymbol(std::size_t index) const { return symbols_[index]; }
  std::size_t GetSymbolCount() const { return symbols_.size(); }
  const std::vector<Symbol>& GetSymbols() const { return symbols_; }
  // The phrase's place in its text object, -1 when it is in none.
  std::int32_t GetPhraseIndex() const;

  // Appends the character to the phrase and a symbol for it; the widths are measured again.
  void AppendSymbol(const TextChar& c);
  // The character before `index` in the phrase and its symbol before symbol `index`; the
  // symbols after it count one further.
  void InsertSymbol(std::size_t index, const TextChar& c);
  // Takes the character out of the phrase and hands it over; the symbols after it count one
  // back. std::out_of_range at or past the count, with nothing changed.
  TextChar RemoveSymbol(std::size_t index);

  // A part in a face that stands in for the text's own font measures its ascent and descent with
  // the metrics of that font, at the part's own size: the face entering a line moves neither its
  // baseline nor the lines below.
  void SetStandInMetrics(std::optional<StandInMetrics> metrics) { standIn_ = metrics; }
  const std::optional<StandInMetrics>& GetStandInMetrics() const { return standIn_; }

  // Measures in the block frame: the phrase's ascent or descent (else the stand-in metrics) plus
  // the rise, its advance plus the spacing.
  float GetAscent() const;
  float GetDescent() const;
  float GetWidth() const;
  // The three above at once (the width in `advance.x`).
  CPhrase::Measures GetMeasures() const;

  // Puts the phrase's origin at (x, y + rise) unless it is there already.
  void MoveTo(const Math::Point& point);

 private:
  float spacing_ = 0;
  float rise_ = 0;
  CPhrase* phrase_ = nullptr;
  std::vector<Symbol> symbols_;
  std::optional<StandInMetrics> standIn_;
};

}  // namespace Core
