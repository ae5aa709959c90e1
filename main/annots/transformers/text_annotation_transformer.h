#pragma once
// The transformer over a note: it is only moved, never resized, and draws no frame or handles.

#include <memory>

#include "main/tools/transform/matrix_transformer.h"

namespace Annots {

class GUIAnnotation;

class TextAnnotationTransformer : public Tools::MatrixTransformer {
 public:
  TextAnnotationTransformer(int pageIndex, const std::shared_ptr<GUIAnnotation>& annotation);
  ~TextAnnotationTransformer() override;

  unsigned GetKind() const override { return kTextAnnotation; }
  int HitTest(const Math::Point& point) const override;
  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget&) override {}
  Math::Point GetCenter() const override;
  // Null once the annotation is gone or deleted.
  std::shared_ptr<GUIAnnotation> GetAnnotation() const { return Live(); }

 private:
  std::shared_ptr<GUIAnnotation> Live() const;
  // The object's unit square without rotation: (e, f) to (a + e, d + f).
  static Math::Rectangle RectOf(const Math::Matrix& matrix);

  std::weak_ptr<GUIAnnotation> annotation_;
  Math::Matrix object_;
};

}  // namespace Annots
