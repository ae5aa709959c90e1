#pragma once
// The edit tool's transformer over a shape: a line is edited by its two end points (the inner zone
// of an end's handle moves it, the rim turns the line about its middle); any other shape is moved
// and resized as a rectangle.

#include <memory>

#include "main/annots/transformers/annotation_transformer.h"

namespace Core {
class LineAnnotation;
}

namespace Annots {

class PolylineAnnotationsTransformer : public AnnotationTransformer {
 public:
  PolylineAnnotationsTransformer(int pageIndex, const std::shared_ptr<GUIAnnotation>& annotation);

  unsigned GetKind() const override { return kShapeAnnotation; }
  int HitTest(const Math::Point& point) const override;
  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget& target) override;
  void RebuildAnchors() override;
  void Refresh() override;

  bool IsLine() const { return line_ != nullptr; }

 private:
  // True when the new segment may stay: the old one lay inside the limits, or the new one has
  // both ends inside or touches one of their edges.
  static bool MayKeep(const Math::Point& oldStart, const Math::Point& oldEnd, const Math::Point& newStart,
                      const Math::Point& newEnd, const Math::Rectangle& limits);
  void PlaceEnds(const Math::Point& start, const Math::Point& end);
  // How far the frame moved since the press.
  Math::Point Shift() const;

  std::shared_ptr<Core::LineAnnotation> line_;
  bool endDragging_ = false;
};

}  // namespace Annots
