/*
 * Picks the image behind an element by its kind tag, which the static casts rely on to match the
 * element's real type.
 */
#include "core/page/render/element_image.h"

#include "core/content/elements/page_element.h"
#include "core/content/images/core_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"

namespace Core {

std::shared_ptr<Image> GetElementImage(const PageElement& element) {
  switch (element.GetKind()) {
    case EPEK_RasterImage: {
      // The cast gives null both for a missing XObject and for one of another type.
      const auto image = std::dynamic_pointer_cast<XObjectImage>(static_cast<const RasterImage&>(element).GetXObject());
      return image ? image->GetImage() : nullptr;
    }
    case EPEK_InlineImage: return static_cast<const InlineImage&>(element).GetImage();
    default: return nullptr;
  }
}

}  // namespace Core
