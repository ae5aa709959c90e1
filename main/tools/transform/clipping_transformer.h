#pragma once
// The transformer of one clip of a page element: moves, resizes and turns the clip's path. The
// first drag step gives the element its own copy of a clipping or clip that others share, so the
// edit never reaches another element; the release records the copies and the path's new matrix
// as one undo step. Clips made from text are not changed.

#include <memory>
#include <vector>

#include "main/tools/transform/anchored_objects_transformer.h"

namespace Core {
class CClip_Object;
class GraphicsObject;
class RollableAction;
}  // namespace Core

namespace Tools {

class ClippingTransformer : public AnchoredObjectsTransformer {
 public:
  // `boundMatrix` maps the unit square onto the clip's bounding box.
  ClippingTransformer(Core::Document* document, int pageIndex, const Math::Matrix& boundMatrix,
                      Core::GraphicsObject& clippedElement);
  ~ClippingTransformer() override;

  void SetClip(std::shared_ptr<Core::CClip_Object> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<Core::CClip_Object>& GetClip() const { return clip_; }
  Core::GraphicsObject& GetClippedElement() const { return element_; }

  unsigned GetKind() const override { return kClipping; }
  int HitTest(const Math::Point& point) const override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  std::uint32_t GetAnchorColor() const override { return 0xFFA00A0Au; }

 private:
  // The copies that keep the edit to this element, applied; none when nothing is shared.
  void CopyOnWrite();
  void DropPending();

  std::shared_ptr<Core::CClip_Object> clip_;
  Core::GraphicsObject& element_;
  std::vector<std::unique_ptr<Core::RollableAction>> pending_;
  bool copied_ = false;
};

}  // namespace Tools
