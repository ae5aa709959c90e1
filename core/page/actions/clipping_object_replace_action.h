#pragma once
// Replaces one clip object of an element's clipping by another (a clip path edited); apply and
// undo both put the held object in the place of the other, so each call goes the other way.

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class CClip_Object;
class PageElement;

class ClippingObjectReplaceAction : public RollableAction {
 public:
  ClippingObjectReplaceAction(PageElement& target, std::shared_ptr<CClip_Object> oldClip,
                              std::shared_ptr<CClip_Object> newClip, int page)
      : RollableAction(1, page), target_(target), oldClip_(std::move(oldClip)), newClip_(std::move(newClip)) {}

  void Apply(Document* document) override { Swap(document); }
  void Revert(Document* document) override { Swap(document); }

 private:
  // The element gets a new list (other holders keep theirs) with the first entry holding the old
  // object replaced; without such an entry only the two objects change roles.
  void Swap(Document* document);

  PageElement& target_;
  std::shared_ptr<CClip_Object> oldClip_;
  std::shared_ptr<CClip_Object> newClip_;
};

}  // namespace Core
