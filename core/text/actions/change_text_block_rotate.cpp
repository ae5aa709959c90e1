/*
 * Swaps a block's angle between the new value and the one found at apply; the block is looked up
 * again by index on each run.
 */
#include "core/text/actions/change_text_block_rotate.h"

#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

ChangeTextBlockRotate::ChangeTextBlockRotate(const PageContainer& container, int page, int block, float angle)
    : RollableAction(1, page), container_(container), block_(block), newAngle_(angle) {}

void ChangeTextBlockRotate::Apply(Document*) { Run(true); }

void ChangeTextBlockRotate::Revert(Document*) { Run(false); }

void ChangeTextBlockRotate::Run(bool apply) {
  RunOnContainerPage(container_, page_, false, [this, apply](Page& page) {
    TextBlock& block = BlockAt(page, block_);
    // Read on each apply before SetAngle replaces it, so revert returns to the angle the latest
    // apply found.
    if (apply) oldAngle_ = block.GetAngle();
    block.SetAngle(apply ? newAngle_ : oldAngle_);
    mode_ = apply ? 0 : 1;
  });
}

}  // namespace Core
