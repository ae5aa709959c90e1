#pragma once
// Gives an element another clipping list; apply and undo both exchange the element's list with
// the one held (null: no clipping).

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class CClipping;
class PageElement;

class ClippingReplaceAction : public RollableAction {
 public:
  ClippingReplaceAction(PageElement& target, std::shared_ptr<CClipping> clipping, int page)
      : RollableAction(1, page), target_(target), clipping_(std::move(clipping)) {}

  void Apply(Document* document) override { Swap(document); }
  void Revert(Document* document) override { Swap(document); }

 private:
  void Swap(Document* document);

  PageElement& target_;
  std::shared_ptr<CClipping> clipping_;
};

}  // namespace Core
