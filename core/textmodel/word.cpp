#include "core/textmodel/word.h"

#include <algorithm>

#include "core/content/text/phrase.h"

namespace Core {

Word::Word(TrailingSymbol trailing) : trailing_(std::move(trailing)) {}

Word::Word(const Word& word, TrailingSymbol trailing) : parts_(word.parts_), trailing_(std::move(trailing)) {}

void Word::InsertPart(std::size_t index, WordPart part) {
  parts_.insert(parts_.begin() + static_cast<std::ptrdiff_t>(std::min(index, parts_.size())), std::move(part));
}

WordPart Word::RemovePart(std::size_t index) {
  WordPart part = std::move(parts_.at(index));
  parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(index));
  return part;
}

float Word::GetAscent() const {
  float ascent = trailing_.GetAscent();
  for (const auto& part : parts_) ascent = std::max(ascent, part.GetAscent());
  return ascent;
}

float Word::GetDescent() const {
  float descent = trailing_.GetDescent();
  for (const auto& part : parts_) descent = std::min(descent, part.GetDescent());
  return descent;
}

float Word::GetPartsWidth() const {
  float width = 0;
  for (const auto& part : parts_) width += part.GetWidth();
  return width;
}

float Word::GetWidth() const { return GetPartsWidth() + trailing_.GetWidth(); }

Word::Measures Word::GetMeasures() const {
  const CPhrase::Measures separator = trailing_.GetMeasures();
  Measures measures{separator.ascent, separator.descent, 0.0f, separator.advance.x};
  for (const auto& part : parts_) {
    const CPhrase::Measures m = part.GetMeasures();
    measures.ascent = std::max(measures.ascent, m.ascent);
    measures.descent = std::min(measures.descent, m.descent);
    measures.partsWidth += m.advance.x;
  }
  return measures;
}

Math::Rectangle Word::GetBoundingRect() const {
  if (parts_.empty()) {
    Math::Rectangle rect = trailing_.GetPhrase()->GetPlacementRect();
    rect.right = rect.left;
    return rect;
  }
  Math::Rectangle bounds = parts_.front().GetPhrase()->GetPlacementRect();
  for (std::size_t i = 1; i < parts_.size(); ++i) bounds.Union(parts_[i].GetPhrase()->GetPlacementRect());
  return bounds;
}

std::wstring Word::GetText() const {
  std::wstring text;
  for (const auto& part : parts_) text += part.GetPhrase()->GetText();
  text.push_back(L' ');
  return text;
}

bool Word::ContainsPhrase(const CPhrase* phrase) const {
  if (trailing_.GetPhrase() == phrase) return true;
  return std::any_of(parts_.begin(), parts_.end(), [&](const WordPart& part) { return part.HasPhrase(phrase); });
}

float Word::MoveTo(Math::Point point) {
  // Each measure is taken once the piece is in place, as GetWidth takes it afterwards.
  float parts = 0;
  for (auto& part : parts_) {
    part.MoveTo(point);
    const float width = part.GetWidth();
    point.x += width;
    parts += width;
  }
  trailing_.MoveTo(point);
  return parts + trailing_.GetWidth();
}

}  // namespace Core
