/*
 * Sorts a drawing into a class by walking its path once in page space and counting three things:
 * axis-aligned line steps, rectangles that stay aligned, and the rest. Clipped, unpainted and
 * pattern-filled drawings are answered before the walk. Unless the drawing is stroke-only, its
 * aligned rectangles are also recorded, and a second pass moves those that touch another element
 * into the rest before the counts decide.
 */
#include "core/analysis/tables/vector_image_checker.h"

#include <algorithm>

#include "core/analysis/tables/vector_page_space.h"
#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/vector_image.h"

namespace Core {

namespace {

bool HasClip(const VectorImage& image) {
  const auto& clipping = image.GetParams().clipping;
  return image.IsClip() || (clipping && clipping->GetCount() > 0);
}

bool FillsWithPattern(const VectorImage& image) {
  const auto& fill = image.GetParams().fillColor;
  return fill && fill->GetSpace() && fill->GetSpace()->GetFamily() == ECSF_Pattern;
}

// Overlapping by at least 0.0001 both ways, or one inside the other (edges included).
bool Touch(const Math::Rectangle& a, const Math::Rectangle& b) {
  // Rectangles at x 0 to 10 and 10 to 20 share an edge but overlap by 0, so they do not touch. The
  // Contains tests are still needed for a box without area, such as a single point inside a
  // rectangle, whose overlap is also 0.
  const bool overlap = std::min(a.right, b.right) - std::max(a.left, b.left) >= 0.0001f &&
                       std::min(a.top, b.top) - std::max(a.bottom, b.bottom) >= 0.0001f;
  return overlap || a.Contains(b) || b.Contains(a);
}

}  // namespace

const char* VectorImageClassName(int value) {
  switch (value) {
    case WholeElement: return "WholeElement";
    case MixedStroke: return "MixedStroke";
    case PureGrid: return "PureGrid";
    case RectsInFill: return "RectsInFill";
    case LinesInFill: return "LinesInFill";
    case LinesAndRectsInFill: return "LinesAndRectsInFill";
    default: return "";
  }
}

// axisRects_ is computed from matrix_, so matrix_ must stay declared before it.
VectorImageChecker::VectorImageChecker(const VectorImage& image)
    : image_(image), matrix_(image.GetParams().matrix), axisRects_(KeepsRectanglesAxisAligned(matrix_)) {}

VectorImageClass VectorImageChecker::Classify() {
  if (HasClip(image_) || image_.GetPaintKind() == EPK_None || FillsWithPattern(image_)) return WholeElement;
  otherCount_ = axisLineCount_ = axisRectCount_ = 0;
  standaloneRects_.clear();
  current_ = subpathStart_ = Math::Point();
  if (image_.GetPath()) VisitSubpath(*image_.GetPath());
  if (IsStrokeOnly(image_)) {
    if (otherCount_ == 0) return PureGrid;
    return axisLineCount_ != 0 || axisRectCount_ != 0 ? MixedStroke : WholeElement;
  }
  // Has to run before the counts are read. Two overlapping rectangles alone in a fill start as 2
  // rectangles and 0 others, end as 0 and 2, and give WholeElement.
  DropTouchingRects();
  if (otherCount_ == 0) return PureGrid;
  if (axisLineCount_ == 0 && axisRectCount_ == 0) return WholeElement;
  if (axisLineCount_ == 0) return RectsInFill;
  if (axisRectCount_ == 0) return LinesInFill;
  return LinesAndRectsInFill;
}

void VectorImageChecker::Step(const Math::Point& to) {
  // Closing edges are counted here too: under an identity matrix the closed triangle (0,0),
  // (10,0), (10,5) gives two axis lines and, from its sloped closing edge, one other.
  if (IsAxisStep(current_, to)) {
    ++axisLineCount_;
  } else {
    ++otherCount_;
  }
  current_ = to;
}

void VectorImageChecker::VisitMove(const CPE_Move& element) {
  current_ = subpathStart_ = MapPoint(matrix_, element.GetX(), element.GetY());
}

void VectorImageChecker::VisitLine(const CPE_Line& element) { Step(MapPoint(matrix_, element.GetX(), element.GetY())); }

void VectorImageChecker::VisitCloser(const CPE_Closer&) { Step(subpathStart_); }

void VectorImageChecker::VisitRect(const CPE_Rect& element) {
  const Math::Rectangle rect = MapRect(matrix_, element);
  current_ = rect.GetBottomLeft();
  // A rectangle is a closed subpath of its own that starts at its origin.
  subpathStart_ = MapPoint(matrix_, element.GetX(), element.GetY());
  if (!axisRects_) {
    ++otherCount_;
    return;
  }
  ++axisRectCount_;
  // The record points into the image's own path, so it is usable only while that path keeps its
  // elements.
  if (!IsStrokeOnly(image_)) standaloneRects_.push_back({&element, rect});
}

void VectorImageChecker::DropTouchingRects() {
  const CPE_Subpath& path = *image_.GetPath();
  std::vector<Math::Point> points;
  // The index advances only past a rectangle that is kept, because erasing shifts the next one
  // into its place. Dropped rectangles remain in the path and still count against later ones.
  for (std::size_t i = 0; i < standaloneRects_.size();) {
    bool touches = false;
    for (std::size_t k = 0; k < path.GetCount() && !touches; ++k) {
      const CPath_Element& other = path.GetElement(k);
      if (&other == standaloneRects_[i].element) continue;
      points.clear();
      other.CollectPoints(points);
      // A close-path has no points and so reaches nothing.
      if (points.empty()) continue;
      // The test uses a box around the element's points, not its drawn outline.
      Math::Rectangle bounds(points);
      matrix_.TransformRectangle(bounds);
      bounds.Normalize();
      touches = Touch(bounds, standaloneRects_[i].rect);
    }
    if (touches) {
      standaloneRects_.erase(standaloneRects_.begin() + static_cast<std::ptrdiff_t>(i));
      ++otherCount_;
      --axisRectCount_;
    } else {
      ++i;
    }
  }
}

}  // namespace Core
