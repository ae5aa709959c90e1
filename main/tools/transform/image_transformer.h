#pragma once
// The transformer of a selected image (an image XObject or an inline image): moves and resizes
// it, and turns it when made rotatable. The drag edits a working copy of the image's matrix; the
// release gives the image the new matrix as one undo step.

#include "main/tools/transform/anchored_objects_transformer.h"

namespace Core {
class GraphicsObject;
}

namespace Tools {

class ImageTransformer : public AnchoredObjectsTransformer {
 public:
  // `document` (may be null) records the step; the image belongs to the page's content.
  ImageTransformer(Core::Document* document, int pageIndex, Core::GraphicsObject& image, bool rotatable);
  ~ImageTransformer() override;

  unsigned GetKind() const override { return kImage; }
  int HitTest(const Math::Point& point) const override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget& target) override;
  Math::Point GetCenter() const override;
  void Refresh() override;

  Core::GraphicsObject* GetElement() const { return image_; }
  // False once the page no longer holds the image (an undo removed it, the page was read again).
  bool IsElementAlive() const;

 protected:
  // The image's own matrix as the page has it now.
  const Math::Matrix& GetImageMatrix() const;
  void PaintClips(Graphics::RenderTarget& target);

 private:
  Core::GraphicsObject* image_;
};

}  // namespace Tools
