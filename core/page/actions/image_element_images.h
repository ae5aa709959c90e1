#pragma once
// The images behind an image element, read and replaced together: for an image XObject element
// (kind 9) the XObject's image and that of its mask (the stencil Mask, else the SMask); for an
// inline image (kind 8) its own image. Other elements have none.

#include <memory>

namespace Core {

class GraphicsObject;
class Image;
class InlineImage;
class XObjectImage;

class ImageElementImages {
 public:
  explicit ImageElementImages(GraphicsObject& element);

  // Null when the element shows no image.
  std::shared_ptr<Image> GetImage() const;
  // Null when the element has no mask image.
  std::shared_ptr<Image> GetMask() const;
  // Gives the element `image`, and its mask XObject `mask` when both are there; the XObject's
  // drawing bitmaps are made anew. Each XObject takes its own lock.
  void Put(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& mask);

 private:
  std::shared_ptr<XObjectImage> xobject_;
  std::shared_ptr<XObjectImage> maskXObject_;
  InlineImage* inlineImage_ = nullptr;
};

}  // namespace Core
