#pragma once
// Adds a clip object to an element's clipping (mode 1 on apply) or takes it out (mode 0), and
// does the other on undo. Taking out the last clip leaves the element without a clipping list.
// Undo and redo show the middle of the rectangle given.

#include <memory>

#include "common/math/rectangle.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class CClip_Object;
class PageElement;

class ClippingAction : public RollableAction {
 public:
  // The target (a painting element or a text object) belongs to the page's content.
  ClippingAction(int mode, PageElement& target, std::shared_ptr<CClip_Object> clip, int page,
                 const Math::Rectangle& rect);

  void Apply(Document* document) override { Change(document, mode_ == 1); }
  void Revert(Document* document) override { Change(document, mode_ != 1); }
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

 private:
  void Change(Document* document, bool add);
  void Add();
  // Nothing changes when the clipping does not hold the clip object.
  void Remove();
  ActionLocation Location() const;

  PageElement& target_;
  std::shared_ptr<CClip_Object> clip_;
  Math::Rectangle rect_;
};

}  // namespace Core
