/*
 * Turns a block to the new angle or back to the one it had, both through Run, which also records
 * the block's centre. Apply must run before revert, as it stores the old angle.
 */
#include "core/text/actions/rotate_text_block_action.h"

#include "core/document/history/action_location.h"
#include "core/text/actions/block_centre.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

RotateTextBlockAction::RotateTextBlockAction(const PageContainer& container, int page, int block, float angle)
    : RollableAction(1, page),
      container_(container),
      block_(block),
      newAngle_(angle),
      location_(ActionLocation::NoPoint()) {}

void RotateTextBlockAction::Apply(Document*) { Run(true); }

void RotateTextBlockAction::Revert(Document*) { Run(false); }

void RotateTextBlockAction::Run(bool apply) {
  // Under the content lock: the phrases turned here may be drawn meanwhile.
  RunOnContainerPage(container_, page_, false, [this, apply](Page& page) {
    TextBlock& block = BlockAt(page, block_);
    if (apply) oldAngle_ = block.GetAngle();
    // Takes the angle to end at, not a difference: from 0, apply passes 90 and revert passes 0.
    block.RotateContent(apply ? newAngle_ : oldAngle_);
    mode_ = apply ? 0 : 1;
    location_ = BlockCentre(block);
  });
}

}  // namespace Core
