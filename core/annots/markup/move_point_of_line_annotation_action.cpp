/*
 * Moves a line between two stored pairs of end points, forward in Apply and back in Revert. Both
 * pairs are fixed at construction, so either call sets absolute positions and can be repeated
 * without drift. The location getters use the stored points, not the line's present ones.
 */
#include "core/annots/markup/move_point_of_line_annotation_action.h"

#include <utility>

#include "core/annots/markup/line_annotation.h"

namespace Core {

namespace {

Math::Point CentreOf(const Math::Point& a, const Math::Point& b) { return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; }

}  // namespace

// The old points are read from `line` before it is moved into line_, which holds because line_ is
// declared last. Without a line, old and new points are the same.
CMove_PointOfLineAnnotation_Action::CMove_PointOfLineAnnotation_Action(int mode, int page,
                                                                       std::shared_ptr<LineAnnotation> line,
                                                                       const Math::Point& newStart,
                                                                       const Math::Point& newEnd)
    : RollableAction(mode, page),
      oldStart_(line ? line->GetStart() : newStart),
      oldEnd_(line ? line->GetEnd() : newEnd),
      newStart_(newStart),
      newEnd_(newEnd),
      line_(std::move(line)) {}

void CMove_PointOfLineAnnotation_Action::Apply(Document*) {
  if (line_) line_->SetPoints(newStart_.x, newStart_.y, newEnd_.x, newEnd_.y);
}

void CMove_PointOfLineAnnotation_Action::Revert(Document*) {
  if (line_) line_->SetPoints(oldStart_.x, oldStart_.y, oldEnd_.x, oldEnd_.y);
}

ActionLocation CMove_PointOfLineAnnotation_Action::GetRevertLocation() const {
  return ActionLocation{page_, CentreOf(oldStart_, oldEnd_)};
}

ActionLocation CMove_PointOfLineAnnotation_Action::GetApplyLocation() const {
  return ActionLocation{page_, CentreOf(newStart_, newEnd_)};
}

}  // namespace Core
