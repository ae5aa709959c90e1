#include "core/textmodel/trailing_symbol.h"

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"

namespace Core {

TrailingSymbol::TrailingSymbol(CPhrase* phrase, float rise) : symbol_{phrase, 0}, rise_(rise) {}

TrailingSymbol::TrailingSymbol(float rise, std::shared_ptr<CPhrase> ownPhrase, CPhrase* anchor)
    : symbol_{ownPhrase.get(), 0}, rise_(rise), ownPhrase_(std::move(ownPhrase)), anchor_(anchor) {}

std::int32_t TrailingSymbol::GetInsertIndex() const {
  const TextObject* text = symbol_.phrase->GetTextObject();
  if (!text) return -1;
  if (!ownPhrase_) return text->IndexOf(symbol_.phrase);
  const std::int32_t index = text->IndexOf(anchor_);
  return index < 0 ? static_cast<std::int32_t>(text->GetPhrases().size()) : index;
}

float TrailingSymbol::GetAscent() const { return symbol_.phrase->GetAscent() + rise_; }

float TrailingSymbol::GetDescent() const { return symbol_.phrase->GetDescent() + rise_; }

float TrailingSymbol::GetWidth() const { return symbol_.phrase->GetAdvance().x + extraWidth_; }

CPhrase::Measures TrailingSymbol::GetMeasures() const {
  CPhrase::Measures measures = symbol_.phrase->GetMeasures();
  measures.ascent += rise_;
  measures.descent += rise_;
  measures.advance.x += extraWidth_;
  return measures;
}

void TrailingSymbol::MoveTo(const Math::Point& point) {
  symbol_.phrase->SetOrigin(Math::Point(point.x, point.y + rise_));
}

}  // namespace Core
