/*
 * Replays a pop-up's open state from two stored flags; when they are equal neither direction calls
 * SetOpen, which would mark the pop-up modified for nothing.
 */
#include "core/annots/markup/open_popup_annotation_action.h"

#include <utility>

#include "core/annots/markup/popup_annotation.h"

namespace Core {

// after_ reads `popup` before the move into popup_ because popup_ is declared last.
COpen_Popup_Annotation_Action::COpen_Popup_Annotation_Action(int mode, int page, std::shared_ptr<PopupAnnotation> popup,
                                                             bool before)
    : RollableAction(mode, page), before_(before), after_(popup ? popup->IsOpen() : before), popup_(std::move(popup)) {}

void COpen_Popup_Annotation_Action::Apply(Document*) {
  if (popup_ && before_ != after_) popup_->SetOpen(after_);
}

void COpen_Popup_Annotation_Action::Revert(Document*) {
  if (popup_ && before_ != after_) popup_->SetOpen(before_);
}

ActionLocation COpen_Popup_Annotation_Action::GetRevertLocation() const {
  if (!popup_) return ActionLocation{page_, ActionLocation::NoPoint()};
  // The rectangle is read at call time, so the location follows a pop-up moved since.
  return ActionLocation{page_, popup_->GetRect().GetCenter()};
}

ActionLocation COpen_Popup_Annotation_Action::GetApplyLocation() const { return GetRevertLocation(); }

}  // namespace Core
