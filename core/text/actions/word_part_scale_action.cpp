#include "core/text/actions/word_part_scale_action.h"

#include "core/content/text/phrase.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/word.h"

namespace Core {

WordPartScaleAction::WordPartScaleAction(const TextPosition& position, float factor)
    : RollableAction(1, position.ClampedPage()), position_(position), factor_(factor) {}

void WordPartScaleAction::Run(Document* document, bool apply) {
  RunOnStepPage(document, position_, page_, false, [this, apply](Page& page) {
    Word& word = WordAt(page, position_);
    const std::size_t index = CheckedIndex(position_.GetPartIndex(), word.GetPartCount(), true, "word part");
    const bool gap = index == word.GetPartCount();
    CPhrase& phrase = PhraseAt(page, position_);
    Math::Matrix& matrix = phrase.EditParams().matrix;
    TrailingSymbol& trailing = word.GetTrailingSymbol();
    if (apply) {
      oldMatrix_ = matrix;
      matrix.Scale(factor_ * 100.0f, true);
      if (gap) {
        oldRise_ = trailing.GetRise();
        oldSpacing_ = trailing.GetExtraWidth();
        trailing.SetRise(oldRise_ * factor_);
        trailing.SetExtraWidth(oldSpacing_ * factor_);
      } else {
        WordPart& part = word.GetPart(index);
        oldRise_ = part.GetRise();
        oldSpacing_ = part.GetSpacing();
        part.SetRise(oldRise_ * factor_);
        part.SetSpacing(oldSpacing_ * factor_);
      }
    } else {
      matrix = oldMatrix_;
      if (gap) {
        trailing.SetRise(oldRise_);
        trailing.SetExtraWidth(oldSpacing_);
      } else {
        word.GetPart(index).SetRise(oldRise_);
        word.GetPart(index).SetSpacing(oldSpacing_);
      }
    }
    mode_ = apply ? 0 : 1;
  });
}

}  // namespace Core
