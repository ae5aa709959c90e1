#pragma once
// A paragraph of a text block: words that the layout breaks into lines between the indents, with
// its line spacing and alignment. The layout places every word's phrases and records where each
// line starts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/math/point.h"
#include "core/textmodel/paragraph_format.h"
#include "core/textmodel/word.h"

namespace Core {

// A line as FitLine finds it: the word after it, its highest ascent, its lowest descent and its
// width (with the last word's separator).
struct LineFit {
  std::size_t end = 0;
  float ascent = 0;
  float descent = 0;
  float width = 0;
};

class Paragraph {
 public:
  // Height 0, no words, no lines. Raises std::invalid_argument for an alignment other than left,
  // right or centre.
  explicit Paragraph(const ParagraphFormat& format);

  const Word& GetWord(std::size_t index) const { return words_[index]; }
  Word& GetWord(std::size_t index) { return words_[index]; }
  std::size_t GetWordCount() const { return words_.size(); }
  const std::vector<Word>& GetWords() const { return words_; }
  // Word edits leave the lines to the next layout.
  void AppendWord(Word word) { words_.push_back(std::move(word)); }
  // Room for `count` words in all, so that a long paragraph built a word at a time is not moved
  // again and again.
  void ReserveWords(std::size_t count) { words_.reserve(count); }
  // The words appended in order; a paragraph without words or room for them takes the vector
  // itself, so that a line of a million words is not held twice while it moves in.
  void AppendWords(std::vector<Word>&& words);
  void InsertWord(std::size_t index, Word word);
  Word RemoveWord(std::size_t index);

  const Math::Point& GetOrigin() const { return origin_; }
  void SetOrigin(const Math::Point& origin) { origin_ = origin; }
  const ParagraphIndents& GetIndents() const { return indents_; }
  void SetIndents(const ParagraphIndents& indents) { indents_ = indents; }
  std::int32_t GetLineSpacingMode() const { return lineSpacingMode_; }
  float GetLineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(std::int32_t mode, float value) {
    lineSpacingMode_ = mode;
    lineSpacing_ = value;
  }
  std::int32_t GetAlignment() const { return alignment_; }
  // Raises std::invalid_argument for a value other than left, right or centre.
  void SetAlignment(std::int32_t alignment);

  // At most this many lines (0: no bound): the last one takes every word left, past the right
  // edge if need be. An edit that would push a paragraph onto the text below it keeps its
  // overflow on its last line this way.
  std::size_t GetLineLimit() const { return lineLimit_; }
  void SetLineLimit(std::size_t lines) { lineLimit_ = lines; }

  // Space before plus the line advances of the last layout.
  float GetHeight() const { return indents_.spaceBefore + height_; }
  void SetHeight(float height) { height_ = height - indents_.spaceBefore; }

  // The index of each line's first word, from the last layout.
  const std::vector<std::int32_t>& GetLineStarts() const { return lineStarts_; }
  std::size_t GetLineCount() const { return lineStarts_.size(); }
  // The first word of the line holding word `index` (the last line's for an index past them).
  std::size_t GetLineStart(std::size_t index) const;
  // The last word of the line holding word `index`.
  std::size_t GetLineEnd(std::size_t index) const;
  const Word& GetLineEnd(const Word& word) const;
  bool ContainsPhrase(const CPhrase* phrase) const;

  // The longest run of words from `first` that fits in `available`: the first word always does;
  // a further word does when the width with its parts stays below available + 0.01.
  LineFit FitLine(std::size_t first, float available) const;
  // Breaks the words into lines in a block of `width`, places them from the paragraph's origin
  // and records the line starts and the height.
  void Layout(float width);
  // As Layout, with each word's measures taken before (GetWordMeasures): a block measures its
  // words once for its width and its lines.
  void Layout(float width, const std::vector<Word::Measures>& measures);
  std::vector<Word::Measures> GetWordMeasures() const;

 private:
  Math::Point origin_;
  ParagraphIndents indents_;
  std::int32_t lineSpacingMode_ = ELSM_Multiple;
  float lineSpacing_ = 1.0f;
  std::int32_t alignment_ = EPA_Left;
  float height_ = 0;
  std::vector<Word> words_;
  std::vector<std::int32_t> lineStarts_;
  std::size_t lineLimit_ = 0;

  LineFit FitLine(std::size_t first, float available, const std::vector<Word::Measures>& measures) const;
};

}  // namespace Core
