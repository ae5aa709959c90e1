#pragma once
// The undoable move of a line annotation's end points, built before the change: it reads the
// points before from the line and takes the new ones from the builder. Setting the points also
// sets the line's rectangle and appearance.

#include <memory>

#include "common/math/point.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class LineAnnotation;

class CMove_PointOfLineAnnotation_Action : public RollableAction {
 public:
  CMove_PointOfLineAnnotation_Action(int mode, int page, std::shared_ptr<LineAnnotation> line,
                                     const Math::Point& newStart, const Math::Point& newEnd);

  // Both do nothing without a line.
  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The centres of the boxes around the points before and after.
  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 private:
  Math::Point oldStart_;
  Math::Point oldEnd_;
  Math::Point newStart_;
  Math::Point newEnd_;
  std::shared_ptr<LineAnnotation> line_;
};

}  // namespace Core
