/*
 * Swings one block's frame between two origins: Run does both directions inside the page access
 * that the container hands out, and leaves the block's new centre for the history to show. Apply
 * must come first, because it is what fills the old origin.
 */
#include "core/text/actions/move_text_block_action.h"

#include "core/text/actions/block_centre.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

MoveTextBlockAction::MoveTextBlockAction(const PageContainer& container, int page, int block, const Math::Point& origin)
    : RollableAction(1, page),
      container_(container),
      block_(block),
      newOrigin_(origin),
      oldOrigin_(0, 0),
      location_(ActionLocation::NoPoint()) {}

void MoveTextBlockAction::Apply(Document*) { Run(true); }

void MoveTextBlockAction::Revert(Document*) { Run(false); }

void MoveTextBlockAction::Run(bool apply) {
  RunOnContainerPage(container_, page_, false, [this, apply](Page& page) {
    TextBlock& block = BlockAt(page, block_);
    if (apply) {
      // Read on each apply, not in the constructor, so a redo still reverts to the origin it
      // really replaced.
      oldOrigin_ = block.GetOrigin();
      block.SetOrigin(newOrigin_);
    } else {
      block.SetOrigin(oldOrigin_);
    }
    mode_ = apply ? 0 : 1;
    location_ = BlockCentre(block);
  });
}

}  // namespace Core
