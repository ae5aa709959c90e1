/*
 * Stacks paragraphs down from a top-left origin and converts between the block's unturned frame
 * and the page. Layout settles the width, places each paragraph and adds up the height; the bounds
 * and FitRightIndents read those results, so it has to run again after a change to the width,
 * indents or paragraphs. The text, phrase and symbol lists walk paragraphs, words and parts in
 * reading order. Phrases are reached through pointers, so a new angle is written straight into
 * them.
 */
#include "core/textmodel/text_block.h"

#include <algorithm>

#include "common/math/matrix.h"
#include "core/content/text/phrase.h"

namespace Core {

TextBlock::TextBlock(const Math::Point& origin, float width, float angle, bool mirrored)
    : origin_(origin), width_(width), angle_(angle), mirrored_(mirrored) {}

void TextBlock::AppendParagraph(const Paragraph& paragraph) {
  paragraphs_.push_back(paragraph);
  height_ += paragraph.GetHeight();
}

void TextBlock::InsertParagraph(std::size_t index, const Paragraph& paragraph) {
  // An index past the end appends. The height is left alone here, as Layout sums it again from
  // zero.
  paragraphs_.insert(paragraphs_.begin() + static_cast<std::ptrdiff_t>(std::min(index, paragraphs_.size())), paragraph);
}

Paragraph TextBlock::RemoveParagraph(std::size_t index) {
  // at() throws on a bad index before anything has changed, so the erase below always has a valid
  // position.
  Paragraph paragraph = std::move(paragraphs_.at(index));
  paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(index));
  return paragraph;
}

// Runs in two passes because the width must be final before any line is broken or aligned: a long
// word in the last paragraph widens the block for the first one too.
void TextBlock::Layout() {
  // Each word measured once, for the block's width and for its line.
  std::vector<std::vector<Word::Measures>> measures;
  measures.reserve(paragraphs_.size());
  for (const auto& paragraph : paragraphs_) {
    measures.push_back(paragraph.GetWordMeasures());
    const ParagraphIndents& indents = paragraph.GetIndents();
    for (std::size_t i = 0; i < paragraph.GetWordCount(); ++i) {
      const Word::Measures& word = measures.back()[i];
      float needed = (word.partsWidth + word.separatorWidth) + indents.leftIndent + indents.rightIndent;
      // Only the first word is sure to stand on the first line, so the extra indent is charged to
      // it alone.
      if (i == 0 && indents.firstLineIndent > 0) needed += indents.firstLineIndent;
      width_ = std::max(width_, needed);
    }
  }
  height_ = 0;
  float y = origin_.y;
  for (std::size_t k = 0; k < paragraphs_.size(); ++k) {
    Paragraph& paragraph = paragraphs_[k];
    paragraph.SetOrigin(Math::Point(origin_.x, y));
    paragraph.Layout(width_, measures[k]);
    // Swapping with an empty vector frees the memory at once, where clear() would keep the
    // capacity.
    std::vector<Word::Measures>().swap(measures[k]);
    height_ += paragraph.GetHeight();
    y = origin_.y - height_;
  }
}

std::vector<float> TextBlock::GetRightIndents() const {
  std::vector<float> indents;
  indents.reserve(paragraphs_.size());
  for (const auto& paragraph : paragraphs_) indents.push_back(paragraph.GetIndents().rightIndent);
  return indents;
}

void TextBlock::SetRightIndents(const std::vector<float>& indents) {
  const std::size_t count = std::min(indents.size(), paragraphs_.size());
  for (std::size_t i = 0; i < count; ++i) {
    ParagraphIndents changed = paragraphs_[i].GetIndents();
    changed.rightIndent = indents[i];
    paragraphs_[i].SetIndents(changed);
  }
}

// Works on the line starts of the last layout and changes nothing itself. A paragraph without
// lines has a widest line of 0.
std::vector<float> TextBlock::FitRightIndents(float width) const {
  std::vector<float> result;
  result.reserve(paragraphs_.size());
  for (const auto& paragraph : paragraphs_) {
    const ParagraphIndents& indents = paragraph.GetIndents();
    const auto& starts = paragraph.GetLineStarts();
    float widest = 0;
    for (std::size_t line = 0; line < starts.size(); ++line) {
      const auto first = static_cast<std::size_t>(starts[line]);
      const std::size_t end =
          line + 1 < starts.size() ? static_cast<std::size_t>(starts[line + 1]) : paragraph.GetWordCount();
      float measure = indents.leftIndent + (line == 0 ? indents.firstLineIndent : 0.0f);
      for (std::size_t i = first; i < end; ++i) measure += paragraph.GetWord(i).GetWidth();
      widest = std::max(widest, measure);
    }
    float right = indents.rightIndent;
    // With an indent of 20, a line of 300 and a width of 305, the overrun is 15 and 5 remains; a
    // larger overrun stops at 0.
    if (right + widest > width) right = std::max(0.0f, right - (right + widest - width));
    result.push_back(right);
  }
  return result;
}

void TextBlock::SetAngle(float angle) {
  for (PhraseIterator it = GetPhraseIterator(); !it.AtEnd(); it.Next()) it.Current()->SetRotation(angle);
  angle_ = angle;
}

void TextBlock::RotateContent(float angle) {
  angle_ = angle;
  for (CPhrase* phrase : GetPhrases()) phrase->SetRotation(angle);
}

namespace {

Math::Matrix FrameToPage(float angle, bool mirrored) {
  Math::Matrix matrix;
  matrix.Rotate(angle, false);
  // The flip must follow the turn, since swapping them gives another point: (2, 1) at 90 degrees
  // maps to (-1, -2), but flipped first it would map to (1, 2).
  if (mirrored) matrix.Reflect(false, true, false);
  return matrix;
}

}  // namespace

Math::Point TextBlock::ToPage(const Math::Point& point) const {
  Math::Point result = point;
  return FrameToPage(angle_, mirrored_).TransformPoint(result);
}

Math::Tetragon TextBlock::ToPage(const Math::Tetragon& tetragon) const {
  Math::Tetragon result = tetragon;
  return FrameToPage(angle_, mirrored_).TransformTetragon(result);
}

// Undoes ToPage in reverse order: the flip first, then the turn by the opposite angle.
Math::Point TextBlock::FromPage(const Math::Point& point) const {
  Math::Matrix matrix;
  if (mirrored_) matrix.Reflect(false, true, false);
  matrix.Rotate(-angle_, false);
  Math::Point result = point;
  return matrix.TransformPoint(result);
}

// In the block's own frame, where y grows upwards, so the bottom is the origin less the height.
Math::Rectangle TextBlock::GetBoundingRect() const {
  return Math::Rectangle(origin_.x, origin_.y, origin_.x + width_, origin_.y - height_);
}

Math::Rectangle TextBlock::GetPhrasesBound() const {
  Math::Rectangle bounds;
  for (const CPhrase* phrase : GetPhrases()) bounds.Union(phrase->GetPlacementRect());
  return bounds;
}

bool TextBlock::ContainsPhrase(const CPhrase* phrase) const {
  return std::any_of(paragraphs_.begin(), paragraphs_.end(),
                     [&](const Paragraph& paragraph) { return paragraph.ContainsPhrase(phrase); });
}

std::wstring TextBlock::GetText() const {
  std::wstring text;
  for (const auto& paragraph : paragraphs_) {
    // Without this check, text.back() would overwrite the line feed of the paragraph before, or
    // read from an empty string.
    if (paragraph.GetWordCount() == 0) continue;
    for (const auto& word : paragraph.GetWords()) {
      for (const auto& part : word.GetParts()) {
        for (const auto& symbol : part.GetSymbols()) {
          const std::u32string letters = symbol.GetText();
          // A symbol without letters still gives one space, so it keeps a place in the text.
          if (letters.empty()) text.push_back(L' ');
          for (char32_t c : letters) text.push_back(static_cast<wchar_t>(c));
        }
      }
      text.push_back(L' ');
    }
    text.back() = L'\r';
    text.push_back(L'\n');
  }
  return text;
}

std::vector<CPhrase*> TextBlock::GetPhrases() const {
  std::vector<CPhrase*> phrases;
  for (const auto& paragraph : paragraphs_) {
    for (const auto& word : paragraph.GetWords()) {
      for (const auto& part : word.GetParts()) phrases.push_back(part.GetPhrase());
      if (!word.GetTrailingSymbol().HasOwnPhrase()) phrases.push_back(word.GetTrailingSymbol().GetPhrase());
    }
  }
  return phrases;
}

// The pointers lead into the block's own words, so they hold only until its paragraphs, words or
// symbols change.
std::vector<const Symbol*> TextBlock::GetSymbols() const {
  std::vector<const Symbol*> symbols;
  for (const auto& paragraph : paragraphs_) {
    for (const auto& word : paragraph.GetWords()) {
      for (const auto& part : word.GetParts()) {
        for (const auto& symbol : part.GetSymbols()) symbols.push_back(&symbol);
      }
      symbols.push_back(&word.GetTrailingSymbol().GetSymbol());
    }
  }
  return symbols;
}

std::vector<Math::Tetragon> TextBlock::GetSymbolQuads() const {
  std::vector<Math::Tetragon> quads;
  for (const Symbol* symbol : GetSymbols()) quads.push_back(symbol->phrase->PlacementToPage(symbol->GetRect()));
  return quads;
}

// The list is a copy, but its words still name the same phrases as the block's.
std::deque<Word> TextBlock::CopyWords() const {
  std::deque<Word> words;
  for (const auto& paragraph : paragraphs_)
    words.insert(words.end(), paragraph.GetWords().begin(), paragraph.GetWords().end());
  return words;
}

}  // namespace Core
