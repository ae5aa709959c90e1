#include "main/annots/transformers/annotation_transformer.h"

#include <cmath>

#include "core/annots/annotation_actions/move_annotation_action.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/tools/transform/scale_matrix_anchor.h"

namespace Annots {

bool SameRect(const Math::Rectangle& a, const Math::Rectangle& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

Math::Rectangle UnitRect(const Math::Matrix& matrix) {
  Math::Rectangle rect = Tools::MapUnitSquare(matrix).GetBound();
  rect.Normalize();
  return rect;
}

AnnotationTransformer::AnnotationTransformer(int pageIndex, const std::shared_ptr<GUIAnnotation>& annotation)
    : AnchoredObjectsTransformer(annotation ? annotation->GetDocument() : nullptr, pageIndex,
                                 annotation ? annotation->GetPlacementMatrix() : Math::Matrix()),
      annotation_(annotation) {
  SetFrameColor(0xFF0000);
  CreateAnchors<Tools::ScaleMatrixAnchor>();
}

AnnotationTransformer::~AnnotationTransformer() {
  if (const auto annotation = annotation_.lock()) annotation->SetTransforming(false);
}

std::shared_ptr<GUIAnnotation> AnnotationTransformer::GetAnnotation() const {
  auto annotation = annotation_.lock();
  if (!annotation || annotation->IsDeleted() || !annotation->GetCoreAnnotation()) return nullptr;
  return annotation;
}

bool AnnotationTransformer::InsideUnitSquare(const Math::Point& point) const {
  const auto annotation = GetAnnotation();
  if (!annotation || !HasUsableView()) return false;
  const Math::Matrix placement = annotation->GetPlacementMatrix();
  const Math::MatrixElements m = placement.GetElements();
  if (!(std::abs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) > 0)) return false;
  Math::Point unit = point;
  placement.GetInverse().TransformPoint(unit);
  return unit.x >= 0 && unit.x <= 1 && unit.y >= 0 && unit.y <= 1;
}

int AnnotationTransformer::HitTest(const Math::Point& point) const {
  if (!GetAnnotation()) return Tools::kNoHit;
  const int hit = AnchoredObjectsTransformer::HitTest(point);
  if (hit != Tools::kNoHit) return hit;
  return InsideUnitSquare(point) ? Tools::kMoveCursor : Tools::kNoHit;
}

void AnnotationTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  const auto annotation = GetAnnotation();
  if (!annotation) return;
  annotation->SetTransforming(true);
  AnchoredObjectsTransformer::BeginDrag(point, pickAnchor);
}

void AnnotationTransformer::Drag(const Math::Point& point) {
  if (!IsDragging() || !GetAnnotation()) return;
  AnchoredObjectsTransformer::Drag(point);
  ApplyToAnnotation();
}

void AnnotationTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  if (!IsDragging()) return;
  if (!GetAnnotation()) {
    // Deleted or undone away during the drag: nothing to commit to.
    SetDragging(false);
    ReleaseAnchor();
    return;
  }
  AnchoredObjectsTransformer::EndDrag(point, limits);
  const Math::Rectangle before = UnitRect(GetStartMatrix());
  if (SameRect(before, UnitRect(GetObjectMatrix()))) return;
  ApplyToAnnotation();
  RebuildAnchors();
  CommitMove(before);
}

void RecordMove(GUIAnnotation& annotation, int page, const Math::Rectangle& before) {
  Core::Document* document = annotation.GetDocument();
  if (!document || !annotation.GetCoreAnnotation()) return;
  annotation.GetHost()->RecordEdit(
      *document, std::make_unique<Core::CMove_Annotation_Action>(0, page, annotation.GetCoreAnnotation(), before));
  annotation.GetCoreAnnotation()->SetModified(true);
  MarkChanged(annotation);
}

void MarkChanged(GUIAnnotation& annotation) {
  if (Core::Page* page = annotation.GetPage()) {
    page->SetModified(true);
    if (auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations()))
      annotations->SetModified(true);
  }
  // The document now differs from its file: Save is offered and closing asks.
  if (Core::Document* document = annotation.GetDocument()) document->OnModified();
}

void AnnotationTransformer::CommitMove(const Math::Rectangle& before) {
  const auto annotation = GetAnnotation();
  if (annotation && annotation->GetPage()) RecordMove(*annotation, GetPageIndex(), before);
}

void AnnotationTransformer::ApplyToAnnotation() {
  const auto annotation = GetAnnotation();
  if (!annotation) return;
  const Math::Rectangle rect = UnitRect(GetObjectMatrix());
  if (rect.GetHeight() > 0.1f && rect.GetWidth() > 0.1f) annotation->GetCoreAnnotation()->SetRect(rect);
}

void AnnotationTransformer::Refresh() {
  const auto annotation = GetAnnotation();
  if (!annotation || IsDragging()) return;
  SetObjectMatrix(annotation->GetPlacementMatrix());
  RebuildAnchors();
}

Math::Point AnnotationTransformer::GetCenter() const {
  const auto annotation = GetAnnotation();
  Math::Point centre(0.5f, 0.5f);
  if (annotation) annotation->GetPlacementMatrix().TransformPoint(centre);
  return centre;
}

void AnnotationTransformer::Paint(Graphics::RenderTarget& target) {
  if (GetAnnotation()) AnchoredObjectsTransformer::Paint(target);
}

void AnnotationTransformer::SetActive(bool active) {
  AnchoredObjectsTransformer::SetActive(active);
  if (const auto annotation = annotation_.lock()) annotation->SetTransforming(active);
}

}  // namespace Annots
