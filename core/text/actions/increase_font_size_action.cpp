/*
 * Records the phrase's effective size and the next step from it at construction, then sets the new
 * size on apply and restores the saved matrix on revert.
 */
#include "core/text/actions/increase_font_size_action.h"

#include "core/content/text/phrase.h"
#include "core/text/actions/next_font_size.h"
#include "core/text/actions/text_target.h"

namespace Core {

IncreaseFontSizeAction::IncreaseFontSizeAction(const TextPosition& position, bool increase)
    : RollableAction(1, position.ClampedPage()), position_(position) {
  RunAtPosition(position_, [this](Page& page) { oldSize_ = PhraseAt(page, position_).GetEffectiveFontSize(); });
  newSize_ = NextFontSize(oldSize_, increase);
}

void IncreaseFontSizeAction::Run(Document* document, bool apply) {
  RunOnStepPage(document, position_, page_, false, [this, apply](Page& page) {
    CPhrase& phrase = PhraseAt(page, position_);
    if (apply) {
      // Saved before the size is set, since that scales the matrix; a revert relies on an apply
      // having run first.
      oldMatrix_ = phrase.GetParams().matrix;
      phrase.SetEffectiveFontSize(newSize_);
    } else {
      phrase.EditParams().matrix = oldMatrix_;
    }
    mode_ = apply ? 0 : 1;
  });
}

}  // namespace Core
