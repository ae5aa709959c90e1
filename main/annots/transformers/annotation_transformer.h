#pragma once
// The transformer over a selected annotation: the annotation's rectangle follows the pointer live,
// and the change becomes one undo step when the button is released. A transformer whose annotation
// was deleted (or undone away) meanwhile ends its drag without recording anything.

#include <memory>

#include "main/tools/transform/anchored_objects_transformer.h"

namespace Core {
class Annotation;
}

namespace Annots {

class GUIAnnotation;

class AnnotationTransformer : public Tools::AnchoredObjectsTransformer {
 public:
  AnnotationTransformer(int pageIndex, const std::shared_ptr<GUIAnnotation>& annotation);
  ~AnnotationTransformer() override;

  unsigned GetKind() const override { return kOtherAnnotation; }
  int HitTest(const Math::Point& point) const override;
  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  Math::Point GetCenter() const override;
  void SetActive(bool active) override;
  // Nothing once the annotation is gone.
  void Paint(Graphics::RenderTarget& target) override;
  // The object's rectangle goes to the core annotation unless it is 0.1 units or less either way.
  virtual void ApplyToAnnotation();
  // Takes the annotation's placement again (after an undo or a change elsewhere); not while dragging.
  void Refresh() override;

  // Null once the annotation is gone or deleted.
  std::shared_ptr<GUIAnnotation> GetAnnotation() const;

 protected:
  // Records the move from `before` on the owner's history and marks the page changed.
  void CommitMove(const Math::Rectangle& before);
  bool InsideUnitSquare(const Math::Point& point) const;

 private:
  std::weak_ptr<GUIAnnotation> annotation_;
};

// Links, stamps, ink, shapes (for the markup tools) and form-field widgets: the annotation
// transformer under their own kind.
template <unsigned KindFlag>
class FamilyAnnotationTransformer : public AnnotationTransformer {
 public:
  using AnnotationTransformer::AnnotationTransformer;
  unsigned GetKind() const override { return KindFlag; }
};
using LinkAnnotationsTransformer = FamilyAnnotationTransformer<Tools::Transformer::kLinkAnnotation>;
using StampAnnotationsTransformer = FamilyAnnotationTransformer<Tools::Transformer::kStampAnnotation>;
using InkAnnotationsTransformer = FamilyAnnotationTransformer<Tools::Transformer::kInkAnnotation>;
using ShapeAnnotationsTransformer = FamilyAnnotationTransformer<Tools::Transformer::kShapeAnnotation>;
using WidgetAnnotationsTransformer = FamilyAnnotationTransformer<Tools::Transformer::kWidgetAnnotation>;

// The rectangle of the unit square through `matrix`, left below right and bottom below top.
Math::Rectangle UnitRect(const Math::Matrix& matrix);
// Pushes the move or resize of `annotation` from `before` on its document's history (one undo step)
// and marks the annotation, its page and the document changed; nothing without a document.
void RecordMove(GUIAnnotation& annotation, int page, const Math::Rectangle& before);
// Marks the annotation's page, the page's annotation list and the document changed after an edit.
void MarkChanged(GUIAnnotation& annotation);
// Exact comparison of the four coordinates.
bool SameRect(const Math::Rectangle& a, const Math::Rectangle& b);

}  // namespace Annots
