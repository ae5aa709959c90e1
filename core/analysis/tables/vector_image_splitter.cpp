/*
 * Collects cloned path elements in an open run and turns the run into a stroked image whenever the
 * next piece is of the other kind, axis-aligned or not. Kinds are judged in page space, while
 * elements are written in path space because the new images keep the source's matrix. The current
 * point and the kind flag describe the open run, so a run must be flushed before either is
 * changed.
 */
#include "core/analysis/tables/vector_image_splitter.h"

#include "core/analysis/tables/vector_page_space.h"
#include "core/content/elements/pe_c_curve.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/pe_v_curve.h"
#include "core/content/elements/pe_y_curve.h"
#include "core/content/elements/vector_image.h"

namespace Core {

VectorImageSplitter::VectorImageSplitter(const VectorImage& image, std::vector<VectorImagePiece>& pieces)
    : image_(image),
      pieces_(pieces),
      matrix_(image.GetParams().matrix),
      inverse_(matrix_.GetInverse()),
      axisRects_(KeepsRectanglesAxisAligned(matrix_)) {}

void VectorImageSplitter::Split() {
  axisRun_ = true;
  current_ = subpathStart_ = subpathStartOnPage_ = Math::Point();
  if (image_.GetPath()) VisitSubpath(*image_.GetPath());
  // Runs are otherwise emitted only when the kind changes, so the last one is still open here.
  Emit();
}

void VectorImageSplitter::Emit() {
  if (run_.empty()) return;
  VectorImagePiece piece;
  piece.created = MakeEmptyLike(image_, EPK_Stroke);
  for (auto& element : run_) piece.created->AddPathElement(std::move(element));
  run_.clear();
  piece.image = piece.created.get();
  // Takes the kind of the run just finished, which is why callers change axisRun_ only after
  // flushing.
  piece.analyse = axisRun_;
  pieces_.push_back(std::move(piece));
}

void VectorImageSplitter::Flush(bool restart) {
  Emit();
  if (!restart) return;
  Math::Point back = current_;
  inverse_.TransformPoint(back);
  run_.push_back(std::make_unique<CPE_Move>(back.x, back.y));
}

void VectorImageSplitter::VisitMove(const CPE_Move& element) {
  subpathStart_ = Math::Point(element.GetX(), element.GetY());
  current_ = subpathStartOnPage_ = MapPoint(matrix_, element.GetX(), element.GetY());
  run_.push_back(element.Clone());
}

// With an identity matrix, a move to (0,0) and lines to (10,0), (20,5) and (20,9) give three runs.
// The second opens with an added move to (10,0), the third with one to (20,5).
void VectorImageSplitter::LineStep(const Math::Point& to, std::unique_ptr<CPath_Element> element) {
  const bool axis = IsAxisStep(current_, to);
  if (axis != axisRun_) {
    Flush(true);
    axisRun_ = axis;
  }
  current_ = to;
  run_.push_back(std::move(element));
}

void VectorImageSplitter::VisitLine(const CPE_Line& element) {
  LineStep(MapPoint(matrix_, element.GetX(), element.GetY()), element.Clone());
}

// The closing edge becomes a line back to the subpath's start: a run may begin after the
// subpath's move-to, where a close-path would close the wrong figure.
void VectorImageSplitter::VisitCloser(const CPE_Closer&) {
  LineStep(subpathStartOnPage_, std::make_unique<CPE_Line>(subpathStart_.x, subpathStart_.y));
}

// A curve counts as not axis-aligned whatever its shape; x3 and y3 are its end point in path
// space.
void VectorImageSplitter::Curve(const CPath_Element& element, float x3, float y3) {
  if (axisRun_) Flush(true);
  axisRun_ = false;
  run_.push_back(element.Clone());
  current_ = MapPoint(matrix_, x3, y3);
}

// The end point is the last pair of operands: values 2 and 3 of the four in a y or v curve, 4 and
// 5 of the six in a c curve.
void VectorImageSplitter::VisitYCurve(const CPE_Y_Curve& element) { Curve(element, element.Get(2), element.Get(3)); }
void VectorImageSplitter::VisitVCurve(const CPE_V_Curve& element) { Curve(element, element.Get(2), element.Get(3)); }
void VectorImageSplitter::VisitCCurve(const CPE_C_Curve& element) { Curve(element, element.Get(4), element.Get(5)); }

void VectorImageSplitter::VisitRect(const CPE_Rect& element) {
  if (axisRects_ != axisRun_) {
    // No restart is needed, since a rectangle element carries its own origin.
    Flush(false);
    axisRun_ = axisRects_;
  }
  run_.push_back(element.Clone());
  current_ = MapRect(matrix_, element).GetBottomLeft();
  subpathStart_ = Math::Point(element.GetX(), element.GetY());
  subpathStartOnPage_ = MapPoint(matrix_, element.GetX(), element.GetY());
}

}  // namespace Core
