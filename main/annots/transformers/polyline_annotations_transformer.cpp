#include "main/annots/transformers/polyline_annotations_transformer.h"

#include <algorithm>
#include <cmath>

#include "common/math/segment_intersection.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/move_point_of_line_annotation_action.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/tools/edit/render_state_guard.h"
#include "main/tools/transform/point_anchor.h"

namespace Annots {

namespace {

bool Inside(const Math::Rectangle& limits, const Math::Point& p) {
  return p.x >= std::min(limits.left, limits.right) && p.x <= std::max(limits.left, limits.right) &&
         p.y >= std::min(limits.top, limits.bottom) && p.y <= std::max(limits.top, limits.bottom);
}

}  // namespace

PolylineAnnotationsTransformer::PolylineAnnotationsTransformer(int pageIndex,
                                                               const std::shared_ptr<GUIAnnotation>& annotation)
    : AnnotationTransformer(pageIndex, annotation) {
  if (annotation && annotation->GetCoreAnnotation() &&
      annotation->GetCoreAnnotation()->GetKind() == Core::Annotation::kLine)
    line_ = std::dynamic_pointer_cast<Core::LineAnnotation>(annotation->GetCoreAnnotation());
  if (!line_) return;
  ClearAnchors();
  AddAnchor(std::make_shared<Tools::PointAnchor>(line_->GetStart()));
  AddAnchor(std::make_shared<Tools::PointAnchor>(line_->GetEnd()));
  RebuildAnchors();
}

void PolylineAnnotationsTransformer::PlaceEnds(const Math::Point& start, const Math::Point& end) {
  GetAnchors()[0]->SetPosition(start);
  GetAnchors()[1]->SetPosition(end);
}

void PolylineAnnotationsTransformer::RebuildAnchors() {
  if (!line_) {
    AnnotationTransformer::RebuildAnchors();
    return;
  }
  if (!endDragging_) PlaceEnds(line_->GetStart(), line_->GetEnd());
  UpdateAnchorOffsets(Tools::MapUnitSquare(GetObjectMatrix()));
  // End points are never trimmed: the line between them may be only a few pixels long.
  for (const auto& anchor : GetAnchors()) anchor->SetObjectScreenSize(16, 16);
}

void PolylineAnnotationsTransformer::Refresh() {
  AnnotationTransformer::Refresh();
  if (line_ && !IsDragging()) PlaceEnds(line_->GetStart(), line_->GetEnd());
}

int PolylineAnnotationsTransformer::HitTest(const Math::Point& point) const {
  if (!GetAnnotation()) return Tools::kNoHit;
  if (!line_) return AnnotationTransformer::HitTest(point);
  const int hit = HitTestAnchors(point, 0);
  if (hit != Tools::kNoHit) return hit;
  return InsideUnitSquare(point) ? Tools::kMoveCursor : Tools::kNoHit;
}

void PolylineAnnotationsTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  if (!line_) {
    AnnotationTransformer::BeginDrag(point, pickAnchor);
    return;
  }
  const auto annotation = GetAnnotation();
  if (!annotation) return;
  annotation->SetTransforming(true);
  SetObjectMatrix(annotation->GetPlacementMatrix());
  Tools::MatrixTransformer::BeginDrag(point, pickAnchor);
  endDragging_ = pickAnchor && PressAnchor(point, 0) != Tools::kNoHit;
}

void PolylineAnnotationsTransformer::Drag(const Math::Point& point) {
  if (!line_) {
    AnnotationTransformer::Drag(point);
    return;
  }
  if (!IsDragging() || !GetAnnotation()) return;
  if (!endDragging_) {
    // The whole line: its ends follow the moved frame; the line itself changes at the release.
    Tools::MatrixTransformer::Drag(point);
    const Math::Point shift = Shift();
    PlaceEnds(Math::Point(line_->GetStart().x + shift.x, line_->GetStart().y + shift.y),
              Math::Point(line_->GetEnd().x + shift.x, line_->GetEnd().y + shift.y));
    return;
  }
  Tools::Anchor* grabbed = GetActiveAnchor();
  if (!grabbed) return;
  if (!grabbed->IsRotating()) {
    grabbed->Drag(point);
    return;
  }
  // Turn both ends about their middle by the angle from the grabbed end's direction to the pointer's.
  const Math::Point a = GetAnchors()[0]->GetPosition();
  const Math::Point b = GetAnchors()[1]->GetPosition();
  const Math::Point centre((a.x + b.x) / 2, (a.y + b.y) / 2);
  const Math::Point from = grabbed->GetPosition();
  const double turn = std::atan2(static_cast<double>(point.y) - centre.y, static_cast<double>(point.x) - centre.x) -
                      std::atan2(static_cast<double>(from.y) - centre.y, static_cast<double>(from.x) - centre.x);
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  auto rotate = [&](const Math::Point& p) {
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    return Math::Point(static_cast<float>(centre.x + dx * c - dy * s), static_cast<float>(centre.y + dx * s + dy * c));
  };
  PlaceEnds(rotate(a), rotate(b));
}

Math::Point PolylineAnnotationsTransformer::Shift() const {
  const Math::MatrixElements now = GetObjectMatrix().GetElements();
  const Math::MatrixElements start = GetStartMatrix().GetElements();
  return Math::Point(now.e - start.e, now.f - start.f);
}

bool PolylineAnnotationsTransformer::MayKeep(const Math::Point& oldStart, const Math::Point& oldEnd,
                                             const Math::Point& newStart, const Math::Point& newEnd,
                                             const Math::Rectangle& limits) {
  if (Inside(limits, oldStart) && Inside(limits, oldEnd)) return true;
  if (Inside(limits, newStart) && Inside(limits, newEnd)) return true;
  const float l = std::min(limits.left, limits.right);
  const float r = std::max(limits.left, limits.right);
  const float bottom = std::min(limits.top, limits.bottom);
  const float top = std::max(limits.top, limits.bottom);
  const Math::Point corners[4] = {{l, bottom}, {l, top}, {r, top}, {r, bottom}};
  for (int i = 0; i < 4; ++i) {
    const int kind = Math::IntersectSegments(newStart, newEnd, corners[i], corners[(i + 1) % 4]).kind;
    if (kind == Math::SegmentIntersection::kAtEndPoint || kind == Math::SegmentIntersection::kCrossing) return true;
  }
  return false;
}

void PolylineAnnotationsTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  if (!line_) {
    AnnotationTransformer::EndDrag(point, limits);
    return;
  }
  if (!IsDragging()) return;
  const auto annotation = GetAnnotation();
  const Math::Point oldStart = line_->GetStart();
  const Math::Point oldEnd = line_->GetEnd();
  Math::Point newStart = GetAnchors()[0]->GetPosition();
  Math::Point newEnd = GetAnchors()[1]->GetPosition();
  bool keep = false;
  if (endDragging_) {
    SetDragging(false);
    keep = MayKeep(oldStart, oldEnd, newStart, newEnd, limits);
  } else {
    // A moved line is kept on its page like any other object.
    Tools::MatrixTransformer::EndDrag(point, limits);
    const Math::Point shift = Shift();
    newStart = Math::Point(oldStart.x + shift.x, oldStart.y + shift.y);
    newEnd = Math::Point(oldEnd.x + shift.x, oldEnd.y + shift.y);
    keep = true;
  }
  endDragging_ = false;
  ReleaseAnchor();
  Core::Document* document = annotation ? annotation->GetDocument() : nullptr;
  const bool moved = newStart != oldStart || newEnd != oldEnd;
  if (annotation && document && moved && keep) {
    auto action =
        std::make_unique<Core::CMove_PointOfLineAnnotation_Action>(0, GetPageIndex(), line_, newStart, newEnd);
    action->Apply(document);
    annotation->GetHost()->RecordEdit(*document, std::move(action));
    MarkChanged(*annotation);
    line_->SetModified(true);
  }
  if (annotation) SetObjectMatrix(annotation->GetPlacementMatrix());
  PlaceEnds(line_->GetStart(), line_->GetEnd());
  RebuildAnchors();
}

void PolylineAnnotationsTransformer::Paint(Graphics::RenderTarget& target) {
  if (!line_ || !IsDragging()) {
    AnnotationTransformer::Paint(target);
    return;
  }
  if (!HasUsableView()) return;
  const std::uint32_t color = (IsActive() ? 0xFF000000u : 0x64000000u) | 0xFF0000u;
  const Math::Point a = GetAnchors()[0]->GetPosition();
  const Math::Point b = GetAnchors()[1]->GetPosition();
  const float grow = line_->GetLineWidth() + static_cast<float>(line_->GetLeaderLength());
  Math::Rectangle box(std::min(a.x, b.x) - grow, std::max(a.y, b.y) + grow, std::max(a.x, b.x) + grow,
                      std::min(a.y, b.y) - grow);
  GetViewMatrix().TransformRectangle(box);
  Math::Point from = a;
  Math::Point to = b;
  GetViewMatrix().TransformPoint(from);
  GetViewMatrix().TransformPoint(to);
  {
    Tools::RenderStateGuard guard(target);
    const auto brush = std::make_shared<Graphics::SolidBrush>(color);
    target.StrokeRectangle(Graphics::Rect<float>(std::min(box.left, box.right), std::min(box.top, box.bottom),
                                                 std::max(box.left, box.right), std::max(box.top, box.bottom)),
                           brush, 0.0f, Graphics::StrokeParameters());
    target.StrokeLine(Graphics::Point<float>(from.x, from.y), Graphics::Point<float>(to.x, to.y), brush, 0.0f,
                      Graphics::StrokeParameters());
  }
  PaintAnchors(target, 0, Tools::MapUnitSquare(GetObjectMatrix()));
}

}  // namespace Annots
