#include "main/annots/transformers/text_annotation_transformer.h"

#include "core/annots/annotations/annotation.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/transformers/annotation_transformer.h"

namespace Annots {

TextAnnotationTransformer::TextAnnotationTransformer(int pageIndex, const std::shared_ptr<GUIAnnotation>& annotation)
    : MatrixTransformer(pageIndex, &object_), annotation_(annotation) {
  if (annotation) {
    object_ = annotation->GetPlacementMatrix();
    annotation->SetTransforming(true);
  }
}

TextAnnotationTransformer::~TextAnnotationTransformer() {
  if (const auto annotation = annotation_.lock()) annotation->SetTransforming(false);
}

std::shared_ptr<GUIAnnotation> TextAnnotationTransformer::Live() const {
  auto annotation = annotation_.lock();
  if (!annotation || annotation->IsDeleted() || !annotation->GetCoreAnnotation()) return nullptr;
  return annotation;
}

Math::Rectangle TextAnnotationTransformer::RectOf(const Math::Matrix& matrix) {
  const Math::MatrixElements m = matrix.GetElements();
  return Math::Rectangle(m.e, m.d + m.f, m.a + m.e, m.f);
}

int TextAnnotationTransformer::HitTest(const Math::Point& point) const {
  const auto annotation = Live();
  if (!annotation || !HasUsableView()) return Tools::kNoHit;
  return annotation->HitTest(point) ? Tools::kMoveCursor : Tools::kNoHit;
}

void TextAnnotationTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  const auto annotation = Live();
  if (!annotation) return;
  object_ = annotation->GetPlacementMatrix();
  annotation->SetTransforming(true);
  MatrixTransformer::BeginDrag(point, pickAnchor);
}

void TextAnnotationTransformer::Drag(const Math::Point& point) {
  const auto annotation = Live();
  if (!annotation || !IsDragging()) return;
  MatrixTransformer::Drag(point);
  annotation->GetCoreAnnotation()->SetRect(RectOf(object_));
}

void TextAnnotationTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  if (!IsDragging()) return;
  const auto annotation = Live();
  if (!annotation) {
    SetDragging(false);
    return;
  }
  MatrixTransformer::EndDrag(point, limits);
  annotation->GetCoreAnnotation()->SetRect(RectOf(object_));
  const Math::Rectangle before = RectOf(GetStartMatrix());
  if (SameRect(before, RectOf(object_))) return;
  RecordMove(*annotation, GetPageIndex(), before);
}

Math::Point TextAnnotationTransformer::GetCenter() const {
  Math::Point centre(0.5f, 0.5f);
  if (const auto annotation = Live()) annotation->GetPlacementMatrix().TransformPoint(centre);
  return centre;
}

}  // namespace Annots
