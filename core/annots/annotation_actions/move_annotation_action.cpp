/*
 * Switches an annotation between two rectangles fixed at construction, from which the locations
 * are also taken, so later changes to the annotation do not alter the step.
 */
#include "core/annots/annotation_actions/move_annotation_action.h"

#include <utility>

#include "core/annots/annotations/annotation.h"

namespace Core {

// Members are initialised in declaration order, so annotation_ must stay declared after after_:
// moved from earlier, the parameter would be null, after_ would equal before_ and the step would
// do nothing.
CMove_Annotation_Action::CMove_Annotation_Action(int mode, int page, std::shared_ptr<Annotation> annotation,
                                                 const Math::Rectangle& before)
    : RollableAction(mode, page),
      before_(before),
      after_(annotation ? annotation->GetPlacementRect() : before),
      annotation_(std::move(annotation)) {}

void CMove_Annotation_Action::Apply(Document*) {
  if (annotation_ && before_ != after_) annotation_->SetRect(after_);
}

void CMove_Annotation_Action::Revert(Document*) {
  if (annotation_ && before_ != after_) annotation_->SetRect(before_);
}

ActionLocation CMove_Annotation_Action::GetRevertLocation() const { return ActionLocation{page_, before_.GetCenter()}; }

ActionLocation CMove_Annotation_Action::GetApplyLocation() const { return ActionLocation{page_, after_.GetCenter()}; }

}  // namespace Core
