#include "core/text/actions/change_text_block_width.h"

#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

ChangeTextBlockWidth::ChangeTextBlockWidth(const PageContainer& container, int page, int block, float width,
                                           bool perParagraph)
    : RollableAction(1, page), container_(container), block_(block), newWidth_(width), perParagraph_(perParagraph) {
  if (!perParagraph_) return;
  RunOnContainerPage(container_, page_, false, [this](Page& target) {
    const TextBlock& current = BlockAt(target, block_);
    oldRightIndents_ = current.GetRightIndents();
    newRightIndents_ = current.FitRightIndents(newWidth_);
  });
}

void ChangeTextBlockWidth::Apply(Document*) { Run(true); }

void ChangeTextBlockWidth::Revert(Document*) { Run(false); }

void ChangeTextBlockWidth::Run(bool apply) {
  RunOnContainerPage(container_, page_, true, [this, apply](Page& page) {
    TextBlock& block = BlockAt(page, block_);
    if (apply) oldWidth_ = block.GetWidth();
    block.SetWidth(apply ? newWidth_ : oldWidth_);
    if (perParagraph_) block.SetRightIndents(apply ? newRightIndents_ : oldRightIndents_);
    block.Layout();
    mode_ = apply ? 0 : 1;
  });
}

}  // namespace Core
