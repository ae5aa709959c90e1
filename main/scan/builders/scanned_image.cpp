#include "main/scan/builders/scanned_image.h"

#include <algorithm>
#include <cmath>

#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/images/core_image.h"

namespace Scanner {

void WhitenSamples(std::vector<std::uint8_t>& samples) {
  for (std::uint8_t& sample : samples) {
    const double v = sample;
    const double lighter = v < 128.0 ? 1.3 * v : 0.7 * v + 76.5;
    sample = static_cast<std::uint8_t>(std::min(255.0, std::round(lighter)));
  }
}

std::shared_ptr<Core::Image> ScannedImage(const Twain::Bitmap& bitmap, bool whiten) {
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
  if (whiten && bitmap.bitsPerPixel != 1) {
    std::vector<std::uint8_t> samples = bitmap.pixels;
    WhitenSamples(samples);
    image->AdoptData(std::move(samples));
  } else {
    image->AdoptData(bitmap.pixels);
  }
  return image;
}

}  // namespace Scanner
