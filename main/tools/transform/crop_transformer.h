#pragma once
// The crop frame of a selected image while the crop tool is on: the frame starts as the whole
// image and its handles pull it in; each release clips the image to the frame at once (not an undo
// step of its own). Ending the crop records the crop as one undo step (CreateCropStep). The image
// leaves the crop tool without its temporary clip.

#include <memory>

#include "main/tools/transform/image_transformer.h"

namespace Core {
class RollableAction;
}

namespace Tools {

class CropTransformer : public ImageTransformer {
 public:
  CropTransformer(Core::Document* document, int pageIndex, Core::GraphicsObject& image);
  ~CropTransformer() override;

  unsigned GetKind() const override { return kCrop; }
  int HitTest(const Math::Point& point) const override;
  // The frame stays within the image.
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget& target) override;
  std::uint32_t GetAnchorColor() const override { return 0xFF2F0000u; }
  void Refresh() override {}

  // The frame in fractions of the image: left, top, right, bottom with y from the image's top.
  Math::Rectangle GetCropRect() const;
  // The matrix that places the cropped part where it lies in the image.
  Math::Matrix GetCroppedMatrix() const;
  // The rectangle the image covers on its page: what the frame may not leave.
  Math::Rectangle GetImageLimits() const;
  // The undo step that ends the crop, already applied: the image cut to the frame, or a step that
  // changes nothing when the frame is the whole image. Null when the page no longer holds the image.
  std::unique_ptr<Core::RollableAction> CreateCropStep();

 private:
  // The image's temporary clip, under the page's content lock.
  void SetCropClip(const Math::Matrix* matrix);
};

}  // namespace Tools
