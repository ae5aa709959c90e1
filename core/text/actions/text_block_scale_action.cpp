/*
 * Multiplies a block's width and the caret's typing size by a factor, and takes both back on
 * revert. The old width is kept and put back as it was, while the typing size is divided by the
 * factor.
 */
#include "core/text/actions/text_block_scale_action.h"

#include <cmath>
#include <stdexcept>

#include "core/document/document/document.h"
#include "core/text/actions/text_target.h"
#include "core/text/caret.h"
#include "core/textmodel/text_block.h"

namespace Core {

TextBlockScaleAction::TextBlockScaleAction(const TextPosition& position, float factor)
    : RollableAction(1, position.ClampedPage()), position_(position), factor_(factor) {
  // Written as a negated comparison so that NaN is refused too; infinity needs the second test.
  if (!(factor > 0.0f) || !std::isfinite(factor))
    throw std::invalid_argument("text step: a scale factor must be above 0");
}

void TextBlockScaleAction::ScaleTypingSize(Document* document, bool apply) const {
  auto* caret = document ? dynamic_cast<CCaret*>(&document->GetCaret()) : nullptr;
  if (!caret) return;
  FontAttributes attributes = caret->GetTextProperties();
  // Without a set size there is nothing to scale, and merging would add one.
  if (!attributes.HasSize()) return;
  attributes.size = apply ? attributes.size * factor_ : attributes.size / factor_;
  caret->MergeTypingAttributes(attributes);
}

void TextBlockScaleAction::Apply(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this, document](Page& page) {
    // Resolved first, so that a missing block raises before the caret is touched.
    TextBlock& block = BlockAt(page, position_);
    ScaleTypingSize(document, true);
    oldWidth_ = block.GetWidth();
    block.SetWidth(oldWidth_ * factor_);
    mode_ = 0;
  });
}

void TextBlockScaleAction::Revert(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this, document](Page& page) {
    TextBlock& block = BlockAt(page, position_);
    ScaleTypingSize(document, false);
    block.SetWidth(oldWidth_);
    mode_ = 1;
  });
}

}  // namespace Core
