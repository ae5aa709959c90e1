#pragma once
// A word of a paragraph: its runs (word parts) in order, then the separator after it. A word may
// have no parts; it then stands for its separator alone.
#include <cstddef>
#include <string>
#include <vector>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/textmodel/trailing_symbol.h"
#include "core/textmodel/word_part.h"

namespace Core {

class Word {
 public:
  explicit Word(TrailingSymbol trailing);
  // The parts of `word` with another separator.
  Word(const Word& word, TrailingSymbol trailing);

  const WordPart& GetPart(std::size_t index) const { return parts_[index]; }
  WordPart& GetPart(std::size_t index) { return parts_[index]; }
  std::size_t GetPartCount() const { return parts_.size(); }
  const std::vector<WordPart>& GetParts() const { return parts_; }
  const TrailingSymbol& GetTrailingSymbol() const { return trailing_; }
  TrailingSymbol& GetTrailingSymbol() { return trailing_; }
  void InsertPart(std::size_t index, WordPart part);
  WordPart RemovePart(std::size_t index);

  // Measures in the block frame: the highest ascent and lowest descent of the parts and the
  // separator; the parts' widths; those plus the separator's.
  float GetAscent() const;
  float GetDescent() const;
  float GetPartsWidth() const;
  float GetWidth() const;
  // The four measures above that a layout reads, taken at once.
  struct Measures {
    float ascent = 0;
    float descent = 0;
    float partsWidth = 0;
    float separatorWidth = 0;
  };
  Measures GetMeasures() const;
  // The parts' phrase boxes joined, in the block frame; without parts, the separator's box
  // reduced to its left edge.
  Math::Rectangle GetBoundingRect() const;
  // The characters of the parts, then one space.
  std::wstring GetText() const;
  bool ContainsPhrase(const CPhrase* phrase) const;

  // Places the parts one after the other from `point`, then the separator where they end; answers
  // GetWidth, as it is once they are placed.
  float MoveTo(Math::Point point);

 private:
  std::vector<WordPart> parts_;
  TrailingSymbol trailing_;
};

}  // namespace Core
