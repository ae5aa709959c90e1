#include "core/text/actions/word_part_action.h"

#include <stdexcept>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/fonts/base/text_state.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

WordPartAction::WordPartAction(const TextPosition& position, TextObject* textObject, std::int32_t phraseIndex,
                               const TextState& textState, const GraphicsStateParams& params, float rise,
                               std::optional<StandInMetrics> standIn)
    : RollableAction(1, position.ClampedPage()),
      position_(position),
      textObject_(textObject),
      phraseIndex_(phraseIndex),
      textState_(std::make_unique<TextState>(textState)),
      params_(std::make_unique<GraphicsStateParams>(params)),
      rise_(rise),
      spacing_(0),
      standIn_(standIn) {}

WordPartAction::WordPartAction(const TextPosition& position, const WordPart& part)
    : WordPartAction(position, part.GetPhrase()->GetTextObject(), part.GetPhraseIndex() + 1,
                     part.GetPhrase()->GetTextState(), part.GetPhrase()->GetParams(), part.GetRise(),
                     part.GetStandInMetrics()) {}

WordPartAction::WordPartAction(const TextPosition& position)
    : RollableAction(0, position.ClampedPage()), position_(position) {}

WordPartAction::~WordPartAction() = default;

void WordPartAction::Apply(Document* document) { Run(document, mode_ == 1); }

void WordPartAction::Revert(Document* document) { Run(document, mode_ != 1); }

void WordPartAction::Run(Document* document, bool insert) {
  RunOnStepPage(document, position_, page_, false,
                [this, insert](Page& page) { insert ? Insert(page) : Remove(page); });
}

void WordPartAction::Remove(Page& page) {
  Word& word = WordAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetPartIndex(), word.GetPartCount(), false, "word part");
  const WordPart& part = word.GetPart(index);
  CPhrase* phrase = part.GetPhrase();
  TextObject* textObject = phrase ? phrase->GetTextObject() : nullptr;
  const std::int32_t at = textObject ? textObject->IndexOf(phrase) : -1;
  if (at < 0) throw std::out_of_range("text step: the part's phrase is not in its text object");
  textObject_ = textObject;
  phraseIndex_ = at;
  rise_ = part.GetRise();
  spacing_ = part.GetSpacing();
  standIn_ = part.GetStandInMetrics();
  word.RemovePart(index);
  held_ = textObject->RemovePhrase(phrase);
}

void WordPartAction::Insert(Page& page) {
  Word& word = WordAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetPartIndex(), word.GetPartCount(), true, "word part");
  if (!textObject_) throw std::logic_error("text step: no word part to insert");
  std::unique_ptr<CPhrase> phrase = std::move(held_);
  if (!phrase) phrase = std::make_unique<CPhrase>(textObject_, *textState_, *params_);
  WordPart part(rise_, textObject_->InsertPhrase(phraseIndex_, std::move(phrase)));
  part.SetSpacing(spacing_);
  part.SetStandInMetrics(standIn_);
  word.InsertPart(index, std::move(part));
  textObject_ = nullptr;
  phraseIndex_ = -1;
  textState_.reset();
  params_.reset();
  rise_ = spacing_ = -1000.0f;
  standIn_.reset();
}

}  // namespace Core
