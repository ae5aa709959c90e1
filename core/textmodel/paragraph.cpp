#include "core/textmodel/paragraph.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace Core {

namespace {

void CheckAlignment(std::int32_t alignment) {
  if (alignment < EPA_Left || alignment > EPA_Centre) {
    throw std::invalid_argument("Paragraph alignment must be left (0), right (1) or centre (2)");
  }
}

}  // namespace

Paragraph::Paragraph(const ParagraphFormat& format)
    : origin_(format.origin),
      indents_(format.indents),
      lineSpacingMode_(format.lineSpacingMode),
      lineSpacing_(format.lineSpacing),
      alignment_(format.alignment) {
  CheckAlignment(format.alignment);
}

void Paragraph::InsertWord(std::size_t index, Word word) {
  words_.insert(words_.begin() + static_cast<std::ptrdiff_t>(std::min(index, words_.size())), std::move(word));
}

Word Paragraph::RemoveWord(std::size_t index) {
  Word word = std::move(words_.at(index));
  words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(index));
  return word;
}

void Paragraph::SetAlignment(std::int32_t alignment) {
  CheckAlignment(alignment);
  alignment_ = alignment;
}

std::size_t Paragraph::GetLineStart(std::size_t index) const {
  std::size_t start = 0;
  for (const std::int32_t line : lineStarts_) {
    if (static_cast<std::size_t>(line) > index) break;
    start = static_cast<std::size_t>(line);
  }
  return start;
}

std::size_t Paragraph::GetLineEnd(std::size_t index) const {
  for (const std::int32_t line : lineStarts_) {
    if (static_cast<std::size_t>(line) > index) return static_cast<std::size_t>(line) - 1;
  }
  return words_.empty() ? 0 : words_.size() - 1;
}

const Word& Paragraph::GetLineEnd(const Word& word) const {
  const auto index = static_cast<std::size_t>(&word - words_.data());
  return words_[GetLineEnd(index)];
}

void Paragraph::AppendWords(std::vector<Word>&& words) {
  // Room reserved for more lines stays.
  if (words_.empty() && words_.capacity() < words.size()) {
    words_ = std::move(words);
  } else {
    words_.insert(words_.end(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
  }
  std::vector<Word>().swap(words);
}

bool Paragraph::ContainsPhrase(const CPhrase* phrase) const {
  return std::any_of(words_.begin(), words_.end(), [&](const Word& word) { return word.ContainsPhrase(phrase); });
}

LineFit Paragraph::FitLine(std::size_t first, float available) const {
  return FitLine(first, available, GetWordMeasures());
}

// As above, from the measures taken before any word of the paragraph moved.
LineFit Paragraph::FitLine(std::size_t first, float available, const std::vector<Word::Measures>& measures) const {
  const Word::Measures& start = measures[first];
  LineFit line{first + 1, start.ascent, start.descent, start.partsWidth + start.separatorWidth};
  for (std::size_t i = first + 1; i < words_.size(); ++i) {
    const Word::Measures& word = measures[i];
    const float end = line.width + word.partsWidth;
    // An overrun below 0.01 still fits, so that rounding never pushes a word to the next line.
    if (end >= available + 0.01f) break;
    line.ascent = std::max(line.ascent, word.ascent);
    line.descent = std::min(line.descent, word.descent);
    line.width = end + word.separatorWidth;
    line.end = i + 1;
  }
  return line;
}

std::vector<Word::Measures> Paragraph::GetWordMeasures() const {
  std::vector<Word::Measures> measures;
  measures.reserve(words_.size());
  for (const Word& word : words_) measures.push_back(word.GetMeasures());
  return measures;
}

void Paragraph::Layout(float width) { Layout(width, GetWordMeasures()); }

void Paragraph::Layout(float width, const std::vector<Word::Measures>& measures) {
  lineStarts_.clear();
  height_ = 0;
  float top = origin_.y - indents_.spaceBefore;
  const float base = origin_.x + indents_.leftIndent;
  const float hanging = indents_.firstLineIndent > 0 ? 0.0f : -indents_.firstLineIndent;
  float lineStart = indents_.firstLineIndent > 0 ? base + indents_.firstLineIndent : base;
  const float right = origin_.x + width - indents_.rightIndent;
  std::size_t first = 0;
  while (first < words_.size()) {
    const float available = right - lineStart;
    // A word is measured before any word moves: each is placed only after the lines before it,
    // and the measures do not change with a word's place. The last line a limit allows takes the
    // rest.
    const bool last = lineLimit_ != 0 && lineStarts_.size() + 1 >= lineLimit_;
    const LineFit line = FitLine(first, last ? std::numeric_limits<float>::max() : available, measures);
    const float baseline = top - line.ascent;
    float x = lineStart;
    if (alignment_ == EPA_Right) x += available - line.width;
    if (alignment_ == EPA_Centre) x += (available - line.width) / 2;
    for (std::size_t i = first; i < line.end; ++i) x += words_[i].MoveTo(Math::Point(x, baseline));
    lineStarts_.push_back(static_cast<std::int32_t>(first));
    const float natural = line.ascent - line.descent;
    float advance = natural;
    if (lineSpacingMode_ == ELSM_Multiple) advance = lineSpacing_ * natural;
    if (lineSpacingMode_ == ELSM_Exact) advance = lineSpacing_;
    top -= advance;
    height_ += advance;
    lineStart = base + hanging;
    first = line.end;
  }
}

}  // namespace Core
