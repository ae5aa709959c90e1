#include "main/scan/scanned_image.h"

#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/images/core_image.h"

namespace Scanner {

std::shared_ptr<Core::Image> ScannedImage(const Twain::Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  std::shared_ptr<Core::Image> image;
  switch (bitmap.bitsPerPixel) {
    case 1:
      // The scanner's set bit is black, DeviceGray's is white: the Decode array turns it round.
      image = std::make_shared<Core::Image>(bitmap.width, bitmap.height, 1, Core::ColorSpaceDeviceGray::Instance(),
                                            std::vector<Core::Image::Range>{{1.0f, 0.0f}});
      break;
    case 8:
      image = std::make_shared<Core::Image>(bitmap.width, bitmap.height, 8, Core::ColorSpaceDeviceGray::Instance());
      break;
    case 24:
      image = std::make_shared<Core::Image>(bitmap.width, bitmap.height, 8, Core::ColorSpaceDeviceRgb::Instance());
      break;
    default: return nullptr;
  }
  if (bitmap.bytesPerLine != image->GetRowSize() || bitmap.pixels.size() < image->GetDataSize()) return nullptr;
  image->AdoptData(bitmap.pixels);
  return image;
}

}  // namespace Scanner
