/*
 * Cuts a filled drawing into separate images in two independent ways. The visitor follows the path
 * in page space and appends a stroked one-line image for each axis-aligned step, closing edges
 * included. ExtractRectangleParts instead relies on the records of a checker that has already
 * classified the same image, and shares the path's elements out, as clones, between new images and
 * a reduced copy.
 */
#include "core/analysis/tables/vector_image_part_factory.h"

#include <algorithm>

#include "core/analysis/tables/vector_image_checker.h"
#include "core/analysis/tables/vector_page_space.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/vector_image.h"

namespace Core {

VectorImagePartFactory::VectorImagePartFactory(const VectorImage& image, std::vector<VectorImagePiece>& pieces)
    : image_(image), pieces_(pieces), matrix_(image.GetParams().matrix), inverse_(matrix_.GetInverse()) {}

void VectorImagePartFactory::MakeParts() {
  current_ = Math::Point();
  subpathStart_ = image_.GetPath() ? image_.GetPath()->GetStartPoint() : Math::Point();
  matrix_.TransformPoint(subpathStart_);
  if (image_.GetPath()) VisitSubpath(*image_.GetPath());
}

void VectorImagePartFactory::VisitMove(const CPE_Move& element) {
  current_ = subpathStart_ = MapPoint(matrix_, element.GetX(), element.GetY());
}

void VectorImagePartFactory::VisitLine(const CPE_Line& element) {
  Step(MapPoint(matrix_, element.GetX(), element.GetY()));
}

void VectorImagePartFactory::VisitCloser(const CPE_Closer&) { Step(subpathStart_); }

void VectorImagePartFactory::VisitRect(const CPE_Rect& element) {
  // The current point is left alone; only a close-path after it returns to the rectangle's origin.
  subpathStart_ = MapPoint(matrix_, element.GetX(), element.GetY());
}

// The step is tested in page space, but the new image carries the source's matrix, so its ends
// must go back through the inverse. Under a plain scale of 2, a step from (20, 40) to (60, 40) is
// written as (10, 20) to (30, 20).
void VectorImagePartFactory::Step(const Math::Point& to) {
  if (IsAxisStep(current_, to)) {
    Math::Point from = current_;
    Math::Point end = to;
    inverse_.TransformPoint(from);
    inverse_.TransformPoint(end);
    VectorImagePiece piece;
    piece.created = MakeEmptyLike(image_, EPK_Stroke);
    piece.created->MoveTo(from.x, from.y);
    piece.created->LineTo(end.x, end.y);
    // Moving the piece hands over ownership without relocating the image, so this raw pointer
    // stays valid.
    piece.image = piece.created.get();
    piece.analyse = true;
    piece.isLinePart = true;
    pieces_.push_back(std::move(piece));
  }
  // Sloped steps make no piece but still move the current point, or the next line would start in
  // the wrong place.
  current_ = to;
}

std::unique_ptr<VectorImage> ExtractRectangleParts(const VectorImage& image, const VectorImageChecker& checker,
                                                   std::vector<VectorImagePiece>& pieces) {
  const auto& rects = checker.GetStandaloneRects();
  auto reduced = MakeEmptyLike(image, image.GetPaintKind());
  // The clip flags are not covered by MakeEmptyLike, which takes over parameters and paint kind
  // only.
  reduced->SetClip(image.IsClip(), image.IsClipEvenOdd());
  const CPE_Subpath* path = image.GetPath();
  for (const auto& record : rects) {
    VectorImagePiece piece;
    piece.created = MakeEmptyLike(image, image.GetPaintKind());
    piece.created->AddPathElement(record.element->Clone());
    piece.image = piece.created.get();
    piece.analyse = true;
    pieces.push_back(std::move(piece));
  }
  for (std::size_t i = 0; path && i < path->GetCount(); ++i) {
    const CPath_Element* element = &path->GetElement(i);
    // Compared by address, which works because the checker's records point at the elements of this
    // very path.
    const bool moved = std::any_of(rects.begin(), rects.end(), [&](const auto& r) { return r.element == element; });
    if (!moved) reduced->AddPathElement(element->Clone());
  }
  return reduced;
}

}  // namespace Core
