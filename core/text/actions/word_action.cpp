#include "core/text/actions/word_action.h"

#include <stdexcept>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/fonts/base/text_state.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/trailing_symbol.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

WordAction::WordAction(const TextPosition& position, TextObject* textObject, std::int32_t phraseIndex,
                       const TextState& textState, const GraphicsStateParams& params, float rise)
    : RollableAction(1, position.ClampedPage()),
      position_(position),
      textObject_(textObject),
      phraseIndex_(phraseIndex),
      textState_(std::make_unique<TextState>(textState)),
      params_(std::make_unique<GraphicsStateParams>(params)),
      rise_(rise),
      extraWidth_(0) {}

WordAction::WordAction(const TextPosition& position, const TrailingSymbol& trailing)
    : WordAction(position, trailing.GetPhrase()->GetTextObject(), trailing.GetInsertIndex(),
                 trailing.GetPhrase()->GetTextState(), trailing.GetPhrase()->GetParams(), trailing.GetRise()) {}

WordAction::WordAction(const TextPosition& position, const WordPart& part)
    : WordAction(position, part.GetPhrase()->GetTextObject(), part.GetPhraseIndex(), part.GetPhrase()->GetTextState(),
                 part.GetPhrase()->GetParams(), part.GetRise()) {}

WordAction::WordAction(const TextPosition& position) : RollableAction(0, position.ClampedPage()), position_(position) {}

WordAction::~WordAction() = default;

void WordAction::Apply(Document* document) { Run(document, mode_ == 1); }

void WordAction::Revert(Document* document) { Run(document, mode_ != 1); }

void WordAction::Run(Document* document, bool insert) {
  RunOnStepPage(document, position_, page_, false,
                [this, insert](Page& page) { insert ? Insert(page) : Remove(page); });
}

void WordAction::Remove(Page& page) {
  Paragraph& paragraph = ParagraphAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetWordIndex(), paragraph.GetWordCount(), false, "word");
  const TrailingSymbol& trailing = paragraph.GetWord(index).GetTrailingSymbol();
  if (trailing.HasOwnPhrase()) {
    rise_ = trailing.GetRise();
    extraWidth_ = trailing.GetExtraWidth();
    ownPhrase_ = trailing.GetOwnPhrase();
    anchor_ = trailing.GetAnchor();
  } else {
    CPhrase* phrase = trailing.GetPhrase();
    TextObject* textObject = phrase ? phrase->GetTextObject() : nullptr;
    const std::int32_t at = textObject ? textObject->IndexOf(phrase) : -1;
    if (at < 0) throw std::out_of_range("text step: the separator's phrase is not in its text object");
    textObject_ = textObject;
    phraseIndex_ = at;
    rise_ = trailing.GetRise();
    extraWidth_ = trailing.GetExtraWidth();
    held_ = textObject->RemovePhrase(phrase);
  }
  paragraph.RemoveWord(index);
}

void WordAction::Insert(Page& page) {
  Paragraph& paragraph = ParagraphAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetWordIndex(), paragraph.GetWordCount(), true, "word");
  if (ownPhrase_) {
    TrailingSymbol trailing(rise_, ownPhrase_, anchor_);
    trailing.SetExtraWidth(extraWidth_);
    paragraph.InsertWord(index, Word(trailing));
  } else {
    if (!textObject_) throw std::logic_error("text step: no separator to insert");
    std::unique_ptr<CPhrase> phrase = std::move(held_);
    if (!phrase) {
      phrase = std::make_unique<CPhrase>(textObject_, *textState_, *params_);
      phrase->InsertUnicode(0, U' ');
      phrase->UpdateWidths();
    }
    CPhrase* shown = textObject_->InsertPhrase(phraseIndex_, std::move(phrase));
    TrailingSymbol trailing(shown, rise_);
    trailing.SetExtraWidth(extraWidth_);
    paragraph.InsertWord(index, Word(trailing));
  }
  Forget();
}

void WordAction::Forget() {
  textObject_ = nullptr;
  phraseIndex_ = -1;
  textState_.reset();
  params_.reset();
  rise_ = extraWidth_ = -1000.0f;
  ownPhrase_.reset();
  anchor_ = nullptr;
}

}  // namespace Core
