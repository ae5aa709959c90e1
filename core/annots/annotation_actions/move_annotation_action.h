#pragma once
// The undoable move or resize of an annotation, built after the change was made on screen: it
// takes the rectangle before and reads the one after from the annotation (both as SetRect takes
// them, Annotation::GetPlacementRect).

#include <memory>

#include "common/math/rectangle.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class Annotation;

class CMove_Annotation_Action : public RollableAction {
 public:
  CMove_Annotation_Action(int mode, int page, std::shared_ptr<Annotation> annotation, const Math::Rectangle& before);

  // Both do nothing when the rectangles are equal.
  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The centres of the rectangles before and after.
  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 private:
  Math::Rectangle before_;
  Math::Rectangle after_;
  // Shared: the action outlives a page unload that drops the page's annotation objects.
  std::shared_ptr<Annotation> annotation_;
};

}  // namespace Core
