/*
 * Resolves the element once, at construction, to an XObject with its mask or to an inline image;
 * the getters and Put then work on whichever was found.
 */
#include "core/page/actions/image_element_images.h"

#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"

namespace Core {

ImageElementImages::ImageElementImages(GraphicsObject& element) {
  if (element.GetKind() == EPEK_RasterImage) {
    xobject_ = std::dynamic_pointer_cast<XObjectImage>(static_cast<RasterImage&>(element).GetXObject());
    // When the cast gives null the fields stay empty, so the getters return null and Put does
    // nothing.
    if (xobject_) {
      maskXObject_ = std::dynamic_pointer_cast<XObjectImage>(xobject_->GetMask());
      if (!maskXObject_) maskXObject_ = std::dynamic_pointer_cast<XObjectImage>(xobject_->GetSoftMask());
    }
  } else if (element.GetKind() == EPEK_InlineImage) {
    // A plain pointer without ownership: the element must outlive this object.
    inlineImage_ = static_cast<InlineImage*>(&element);
  }
}

std::shared_ptr<Image> ImageElementImages::GetImage() const {
  if (xobject_) return xobject_->GetImage();
  return inlineImage_ ? inlineImage_->GetImage() : nullptr;
}

std::shared_ptr<Image> ImageElementImages::GetMask() const { return maskXObject_ ? maskXObject_->GetImage() : nullptr; }

void ImageElementImages::Put(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& mask) {
  if (xobject_) {
    xobject_->SetImage(image);
    // A null mask leaves the present mask image in place.
    if (mask && maskXObject_) {
      maskXObject_->SetImage(mask);
      // The mask is an XObject of its own, so the main one must be told to drop what it cached
      // with the former mask.
      xobject_->DropCache();
    }
  } else if (inlineImage_) {
    inlineImage_->SetImage(image);
  }
}

}  // namespace Core
