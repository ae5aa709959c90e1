#pragma once
// The transformer of a selected vector drawing: its frame is the drawing's bounding box, and the
// release maps the drawing's path by the change of that frame as one undo step. A drawing with no
// width or height (a straight line) keeps a frame 0.001 thick, so that its matrix stays invertible.

#include "main/tools/transform/anchored_objects_transformer.h"

namespace Core {
class PageElement;
}

namespace Tools {

class VectorImageTransformer : public AnchoredObjectsTransformer {
 public:
  VectorImageTransformer(Core::Document* document, int pageIndex, Core::PageElement& element, bool rotatable);
  ~VectorImageTransformer() override;

  // (width, 0, 0, height, left, bottom) of the element's bounding box, 0.001 for a zero extent.
  static Math::Matrix MakeBoundMatrix(Core::PageElement& element);

  unsigned GetKind() const override { return kImage; }
  int HitTest(const Math::Point& point) const override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget& target) override;
  void Refresh() override;

  Core::PageElement* GetElement() const { return element_; }
  bool IsElementAlive() const;

 private:
  Core::PageElement* element_;
};

}  // namespace Tools
