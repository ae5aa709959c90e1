#include "core/textmodel/word_part.h"

#include <algorithm>

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"

namespace Core {

WordPart::WordPart(float rise, CPhrase* phrase) : rise_(rise), phrase_(phrase) {
  const std::size_t count = phrase ? phrase->GetChars().size() : 0;
  symbols_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) symbols_.push_back(Symbol{phrase, static_cast<std::int32_t>(i)});
}

std::int32_t WordPart::GetPhraseIndex() const {
  const TextObject* text = phrase_->GetTextObject();
  return text ? text->IndexOf(phrase_) : -1;
}

void WordPart::AppendSymbol(const TextChar& c) {
  const std::size_t index = phrase_->GetChars().size();
  phrase_->InsertChar(index, c);
  phrase_->UpdateWidths();
  symbols_.push_back(Symbol{phrase_, static_cast<std::int32_t>(index)});
}

void WordPart::InsertSymbol(std::size_t index, const TextChar& c) {
  index = std::min(index, symbols_.size());
  phrase_->InsertChar(index, c);
  phrase_->UpdateWidths();
  for (std::size_t i = index; i < symbols_.size(); ++i) ++symbols_[i].index;
  symbols_.insert(symbols_.begin() + static_cast<std::ptrdiff_t>(index),
                  Symbol{phrase_, static_cast<std::int32_t>(index)});
}

TextChar WordPart::RemoveSymbol(std::size_t index) {
  if (index >= symbols_.size()) throw std::out_of_range("WordPart::RemoveSymbol: no symbol at this index");
  TextChar removed = phrase_->RemoveChar(index);
  symbols_.erase(symbols_.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < symbols_.size(); ++i) --symbols_[i].index;
  phrase_->UpdateWidths();
  return removed;
}

float WordPart::GetAscent() const {
  if (standIn_) return standIn_->ascent * phrase_->GetTextState().font.GetSize() + rise_;
  return phrase_->GetAscent() + rise_;
}

float WordPart::GetDescent() const {
  if (standIn_) return standIn_->descent * phrase_->GetTextState().font.GetSize() + rise_;
  return phrase_->GetDescent() + rise_;
}

float WordPart::GetWidth() const { return phrase_->GetAdvance().x + spacing_; }

CPhrase::Measures WordPart::GetMeasures() const {
  CPhrase::Measures measures = phrase_->GetMeasures();
  if (standIn_) {
    const float size = phrase_->GetTextState().font.GetSize();
    measures.ascent = standIn_->ascent * size;
    measures.descent = standIn_->descent * size;
  }
  measures.ascent += rise_;
  measures.descent += rise_;
  measures.advance.x += spacing_;
  return measures;
}

void WordPart::MoveTo(const Math::Point& point) {
  const Math::Point target(point.x, point.y + rise_);
  if (phrase_->GetOrigin() == target) return;
  phrase_->SetOrigin(target);
}

}  // namespace Core
