#pragma once
// Crops an image element (kind 9 or 8) to a part of its image: apply gives the element the
// cropped image (and mask) and the new matrix that places it where that part was; undo gives
// back the former image, mask and matrix. Both ways leave the element without its own clip. The
// cropped images are made on the first apply and kept, so redo does not make them again. Undo and
// redo show the middle of the element.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/document/history/rollable_action.h"
#include "core/page/actions/image_element_images.h"

namespace Core {

class GraphicsObject;
class Image;

class CropAction : public RollableAction {
 public:
  // `crop` in fractions of the image (left, top, right, bottom, as Image::Crop takes them); the
  // element belongs to the page's content.
  CropAction(int mode, int page, const Math::Rectangle& crop, const Math::Matrix& newMatrix, GraphicsObject& element);
  ~CropAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

  // The images of the first apply; null before it.
  const std::shared_ptr<Image>& GetCroppedImage() const { return croppedImage_; }
  const std::shared_ptr<Image>& GetCroppedMask() const { return croppedMask_; }

 private:
  void Change(Document* document, const Math::Matrix& matrix, const std::shared_ptr<Image>& image,
              const std::shared_ptr<Image>& mask);
  ActionLocation Location() const;

  Math::Rectangle crop_;
  GraphicsObject& element_;
  ImageElementImages images_;
  Math::Matrix newMatrix_;
  Math::Matrix oldMatrix_;
  std::shared_ptr<Image> formerImage_;
  std::shared_ptr<Image> formerMask_;
  std::shared_ptr<Image> croppedImage_;
  std::shared_ptr<Image> croppedMask_;
};

}  // namespace Core
