/*
 * Follows the path with its current point in path space, where the line width applies, and maps to
 * page space just before the sizes are judged. Results are appended to the caller's geometry
 * without clearing it. The size limits below are therefore page units, whatever scale the matrix
 * has.
 */
#include "core/analysis/tables/vector_image_points_extractor.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/tables/vector_page_space.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/vector_image.h"

namespace Core {

VectorImagePointsExtractor::VectorImagePointsExtractor(const VectorImage& image, VectorImageGeometry& geometry)
    : image_(image),
      geometry_(geometry),
      matrix_(image.GetParams().matrix),
      strokeOnly_(IsStrokeOnly(image)),
      halfWidth_(image.GetParams().lineWidth / 2) {}

void VectorImagePointsExtractor::Extract() {
  current_ = Math::Point();
  subpathStart_ = image_.GetPath() ? image_.GetPath()->GetStartPoint() : Math::Point();
  if (image_.GetPath()) VisitSubpath(*image_.GetPath());
}

void VectorImagePointsExtractor::VisitMove(const CPE_Move& element) {
  current_ = subpathStart_ = Math::Point(element.GetX(), element.GetY());
}

void VectorImagePointsExtractor::VisitLine(const CPE_Line& element) {
  Step(Math::Point(element.GetX(), element.GetY()));
}

void VectorImagePointsExtractor::VisitCloser(const CPE_Closer&) { Step(subpathStart_); }

// A thin rectangle stands for a ruling line: 200 by 0.5 becomes one segment along its top edge,
// and 0.5 by 0.5 a point. The test for both sides must come first, or the tiny one would become a
// segment. Larger rectangles stay whole when filled and give their four sides when only stroked.
void VectorImagePointsExtractor::VisitRect(const CPE_Rect& element) {
  const Math::Rectangle rect = MapRect(matrix_, element);
  subpathStart_ = Math::Point(element.GetX(), element.GetY());
  const float w = rect.GetWidth();
  const float h = rect.GetHeight();
  const Math::Point topLeft = rect.GetTopLeft();
  if (w <= 1 && h <= 1) {
    geometry_.points.push_back(topLeft);
  } else if (w <= 1) {
    geometry_.segments.emplace_back(topLeft, rect.GetBottomLeft());
  } else if (h <= 1) {
    geometry_.segments.emplace_back(topLeft, rect.GetTopRight());
  } else if (!strokeOnly_) {
    geometry_.fillRects.push_back(rect);
  } else {
    geometry_.segments.emplace_back(topLeft, rect.GetBottomLeft());
    geometry_.segments.emplace_back(topLeft, rect.GetTopRight());
    geometry_.segments.emplace_back(rect.GetTopRight(), rect.GetBottomRight());
    geometry_.segments.emplace_back(rect.GetBottomLeft(), rect.GetBottomRight());
  }
}

void VectorImagePointsExtractor::Step(const Math::Point& to) {
  const Math::Point from = current_;
  // Advanced before the early return below, so that the next step starts correctly on either way
  // out.
  current_ = to;
  if (strokeOnly_) {
    // The box is widened in path space so that the matrix scales the line width too. With an
    // identity matrix, a step from (0,0) to (100,0) of width 8 gives a box of 108 by 8, kept as a
    // stroke box; width 2 gives 102 by 2 and goes on as a segment.
    Math::Rectangle box(std::min(from.x, to.x) - halfWidth_, std::max(from.y, to.y) + halfWidth_,
                        std::max(from.x, to.x) + halfWidth_, std::min(from.y, to.y) - halfWidth_);
    matrix_.TransformRectangle(box);
    box.Normalize();
    if (box.GetWidth() > 3 && box.GetHeight() > 3) {
      geometry_.strokeRects.push_back(box);
      return;
    }
  }
  const Math::Point a = MapPoint(matrix_, from.x, from.y);
  const Math::Point b = MapPoint(matrix_, to.x, to.y);
  // Steps shorter than 1 shrink to their upper end if vertical, their left end if horizontal:
  // (5,10) to (5,10.4) gives the point (5,10.4). A step of no length falls to the second branch
  // and gives one point.
  if (a.x == b.x && a.y != b.y) {
    if (std::fabs(a.y - b.y) < 1) {
      geometry_.points.push_back(a.y > b.y ? a : b);
    } else {
      geometry_.segments.emplace_back(a, b);
    }
  } else if (a.y == b.y) {
    if (std::fabs(a.x - b.x) < 1) {
      geometry_.points.push_back(a.x < b.x ? a : b);
    } else {
      geometry_.segments.emplace_back(a, b);
    }
  }
}

}  // namespace Core
