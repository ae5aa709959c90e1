/*
 * Carries the part that the add and delete steps share: the mark is set first and the callback
 * runs after it, so the callback finds the new state. Both locations are read from the annotation
 * when asked for, not stored.
 */
#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"

#include <utility>

#include "core/annots/annotations/annotation.h"

namespace Core {

AnnotationDeletedFlagAction::AnnotationDeletedFlagAction(int mode, int page, std::shared_ptr<Annotation> annotation,
                                                         Callback callback)
    : RollableAction(mode, page), annotation_(std::move(annotation)), callback_(std::move(callback)) {}

void AnnotationDeletedFlagAction::SetDeleted(bool deleted) {
  if (annotation_) annotation_->SetDeleted(deleted);
  // Runs even when there is no annotation; an empty callback is skipped.
  if (callback_) callback_();
}

ActionLocation AnnotationDeletedFlagAction::GetRevertLocation() const { return GetApplyLocation(); }

ActionLocation AnnotationDeletedFlagAction::GetApplyLocation() const {
  if (!annotation_) return ActionLocation{page_, ActionLocation::NoPoint()};
  return ActionLocation{page_, annotation_->GetRect().GetCenter()};
}

}  // namespace Core
