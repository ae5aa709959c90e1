/*
 * Puts one clip object in the place of another in a copy of the element's list, then exchanges the
 * two held objects so that the next call goes back.
 */
#include "core/page/actions/clipping_object_replace_action.h"

#include "core/content/elements/clipping.h"
#include "core/page/actions/action_page.h"
#include "core/page/actions/clipping_target.h"

namespace Core {

void ClippingObjectReplaceAction::Swap(Document* document) {
  ChangeContent(document, page_, [this](PageElementSequence&) {
    if (const std::shared_ptr<CClipping> current = GetClipping(target_)) {
      auto replaced = std::make_shared<CClipping>();
      bool found = false;
      for (const auto& clip : current->Clips()) {
        // Replacing A by B in the list A, C, A gives B, C, A.
        const bool match = !found && clip == oldClip_;
        found = found || match;
        replaced->AddClip(match ? newClip_ : clip);
      }
      if (found) SetClipping(target_, replaced);
    }
    // Inside the callback, so a page outside the list leaves the roles unchanged.
    std::swap(oldClip_, newClip_);
  });
}

}  // namespace Core
