/*
 * Sets a block's width, and optionally its right indents, then lays the block out. The indents
 * come from the constructor and may be adjusted by KeepOtherParagraphs, which has to be called
 * before Apply to affect it. Run serves both directions.
 */
#include "core/text/actions/change_text_block_width.h"

#include "core/text/actions/layout_keeping_place.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

ChangeTextBlockWidth::ChangeTextBlockWidth(const PageContainer& container, int page, int block, float width,
                                           bool perParagraph)
    : RollableAction(1, page), container_(container), block_(block), newWidth_(width), perParagraph_(perParagraph) {
  if (!perParagraph_) return;
  // Both indent lists and the old width are taken before any run, as FitRightIndents works from
  // the block as it stands now.
  RunOnContainerPage(container_, page_, false, [this](Page& target) {
    const TextBlock& current = BlockAt(target, block_);
    oldRightIndents_ = current.GetRightIndents();
    newRightIndents_ = current.FitRightIndents(newWidth_);
    oldWidth_ = current.GetWidth();
  });
}

void ChangeTextBlockWidth::KeepOtherParagraphs(std::size_t widened) {
  // A narrowing or an unchanged width keeps the fitted indents.
  if (!perParagraph_ || newWidth_ <= oldWidth_) return;
  const float widening = newWidth_ - oldWidth_;
  // From width 200 to 230, an indent of 10 becomes 40, leaving the same room for the lines.
  for (std::size_t i = 0; i < newRightIndents_.size() && i < oldRightIndents_.size(); ++i)
    if (i != widened) newRightIndents_[i] = oldRightIndents_[i] + widening;
}

void ChangeTextBlockWidth::Apply(Document*) { Run(true); }

void ChangeTextBlockWidth::Revert(Document*) { Run(false); }

void ChangeTextBlockWidth::Run(bool apply) {
  RunOnContainerPage(container_, page_, true, [this, apply](Page& page) {
    TextBlock& block = BlockAt(page, block_);
    // Compared before SetWidth changes the block's width; an equal width counts as widening, a
    // revert does not.
    const bool widening = apply && newWidth_ >= block.GetWidth();
    if (apply) oldWidth_ = block.GetWidth();
    block.SetWidth(apply ? newWidth_ : oldWidth_);
    if (perParagraph_) block.SetRightIndents(apply ? newRightIndents_ : oldRightIndents_);
    // A widening for a typed line moves no text below; a narrowing wraps the lines as it must.
    if (widening)
      LayOutKeepingPlace(page, block, keeping_);
    else
      block.Layout();
    mode_ = apply ? 0 : 1;
  });
}

}  // namespace Core
