#pragma once
// The rubber band of the rectangle, circle, line and shape tools: a band on one page that keeps
// what it draws ("RECTANGLE", "CIRCLE", the line tool's empty kind or the name of a shape) and,
// for a named shape, its outline in template units (y up), until its button-up makes the
// annotation.

#include <string>
#include <vector>

#include "common/math/point.h"
#include "main/tools/selection/view_selection.h"

namespace Tools {

class LineAnnotationSelection : public ViewSelection {
 public:
  // A kind that is not known becomes "RECTANGLE"; the line tool passes `line`.
  LineAnnotationSelection(View::BaseDocumentView* view, const std::wstring& kind, bool line = false);

  const std::wstring& GetSubtype() const { return kind_; }
  const std::vector<Math::Point>& GetPoints() const { return points_; }
  bool IsBlockArrow() const { return kind_ == L"BLOCK_ARROW"; }
  // The drag went left of, or above, its start: the shape is mirrored that way.
  bool IsMirroredX() const { return GetCurrentPoint().x < GetStartPoint().x; }
  bool IsMirroredY() const { return GetCurrentPoint().y < GetStartPoint().y; }

 private:
  std::wstring kind_;
  std::vector<Math::Point> points_;
};

}  // namespace Tools
