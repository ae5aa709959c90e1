/*
 * Exchanges the element's clipping list with the held one under the page's content lock, so a
 * second call restores the first state.
 */
#include "core/page/actions/clipping_replace_action.h"

#include "core/content/elements/clipping.h"
#include "core/page/actions/action_page.h"
#include "core/page/actions/clipping_target.h"

namespace Core {

void ClippingReplaceAction::Swap(Document* document) {
  ChangeContent(document, page_, [this](PageElementSequence&) {
    // Kept first, because the next call overwrites the element's list.
    std::shared_ptr<CClipping> current = GetClipping(target_);
    SetClipping(target_, std::move(clipping_));
    clipping_ = std::move(current);
  });
}

}  // namespace Core
