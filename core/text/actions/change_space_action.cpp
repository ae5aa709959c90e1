/*
 * Restyles the phrase of a word's trailing symbol and puts a space at its front. The style is
 * copied when the step is made, so later edits to the neighbour do not alter it. Apply saves the
 * separator's states and rise before overwriting them, and Revert consumes what was saved. Both
 * directions set the states first and call MakeSpace afterwards, because the space is encoded
 * through whatever font the phrase holds at that moment.
 */
#include "core/text/actions/change_space_action.h"

#include <string>

#include "core/content/text/phrase.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/trailing_symbol.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

// The two public constructors delegate here with the phrase and rise of their neighbour, and
// dereference its phrase pointer, so the neighbour must have a phrase.
ChangeSpaceAction::ChangeSpaceAction(const TextPosition& position, const CPhrase& phrase, float rise)
    : RollableAction(1, position.ClampedPage()),
      position_(position),
      textState_(phrase.GetTextState()),
      params_(phrase.GetParams()),
      rise_(rise) {}

ChangeSpaceAction::ChangeSpaceAction(const TextPosition& position, const TrailingSymbol& trailing)
    : ChangeSpaceAction(position, *trailing.GetPhrase(), trailing.GetRise()) {}

ChangeSpaceAction::ChangeSpaceAction(const TextPosition& position, const WordPart& part)
    : ChangeSpaceAction(position, *part.GetPhrase(), part.GetRise()) {}

ChangeSpaceAction::~ChangeSpaceAction() = default;

void ChangeSpaceAction::MakeSpace(CPhrase& phrase) {
  // An empty phrase just gains the space; in a longer one the characters after the first stay.
  if (!phrase.GetChars().empty()) phrase.RemoveChar(0);
  const TextState& state = phrase.GetTextState();
  if (const auto& font = state.font.GetFont()) {
    phrase.InsertChar(0, TextChar(state, font, U' '));
  } else {
    // With no font to encode through, the character is made from a plain one-byte string.
    phrase.InsertChar(0, TextChar(state, std::string(" ")));
  }
}

void ChangeSpaceAction::Apply(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    TrailingSymbol& trailing = WordAt(page, position_).GetTrailingSymbol();
    CPhrase& phrase = *trailing.GetPhrase();
    savedTextState_ = std::make_unique<TextState>(phrase.GetTextState());
    savedParams_ = std::make_unique<GraphicsStateParams>(phrase.GetParams());
    savedRise_ = trailing.GetRise();
    phrase.EditTextState() = textState_;
    phrase.EditParams() = params_;
    MakeSpace(phrase);
    trailing.SetRise(rise_);
    mode_ = 0;
  });
}

void ChangeSpaceAction::Revert(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    // A revert with nothing saved changes nothing, mode_ included.
    if (!savedTextState_ || !savedParams_) return;
    TrailingSymbol& trailing = WordAt(page, position_).GetTrailingSymbol();
    CPhrase& phrase = *trailing.GetPhrase();
    phrase.EditTextState() = *savedTextState_;
    phrase.EditParams() = *savedParams_;
    MakeSpace(phrase);
    trailing.SetRise(savedRise_);
    // Dropping the saved states marks the step as not applied, so a second revert in a row does
    // nothing.
    savedTextState_.reset();
    savedParams_.reset();
    mode_ = 1;
  });
}

}  // namespace Core
