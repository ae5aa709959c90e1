#include "main/ocr/engine/ocr_image.h"

#include <algorithm>

#include "core/content/color/color_space.h"
#include "core/content/images/core_image.h"
#include "graphics/bitmap.h"
#include "graphics/pixel_format.h"

namespace OCR {

int EngineDpi(float resolution) { return resolution >= 1.0f ? static_cast<int>(resolution) : 72; }

std::optional<Platform::OcrImage> ToOcrImage(const std::shared_ptr<Core::Image>& image) {
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return std::nullopt;
  // A scan of 8-bit grey samples as they are, without a bitmap copy between.
  if (!image->IsImageMask() && image->GetBitsPerComponent() == 8 && image->GetDecode().empty() &&
      image->GetColorSpace() && image->GetColorSpace()->GetFamily() == Core::ECSF_DeviceGray) {
    Platform::OcrImage out;
    out.width = image->GetWidth();
    out.height = image->GetHeight();
    out.dpiX = EngineDpi(image->GetResolutionX());
    out.dpiY = EngineDpi(image->GetResolutionY());
    const auto width = static_cast<std::size_t>(out.width);
    const std::uint8_t* data = image->GetData(Core::Image::kRead);
    out.pixels.resize(width * static_cast<std::size_t>(out.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(out.height); ++y) {
      std::copy_n(data + y * image->GetRowSize(), width, out.pixels.data() + y * width);
    }
    return out;
  }
  const std::shared_ptr<Graphics::Bitmap> bitmap = Core::Image::ToBitmap(image);
  if (!bitmap) return std::nullopt;
  const Graphics::Size<int> size = bitmap->GetSize();
  Platform::OcrImage out;
  out.width = size.width;
  out.height = size.height;
  // The engine takes whole dots per inch.
  out.dpiX = EngineDpi(image->GetResolutionX());
  out.dpiY = EngineDpi(image->GetResolutionY());
  const auto pixels = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  const Graphics::PixelFormat::Enum format = bitmap->GetPixelFormat();
  if (format == Graphics::PixelFormat::Gray8) {
    out.channels = 1;
    out.pixels.resize(pixels);
    bitmap->CopyToMemory(nullptr, out.pixels.data(), out.width, out.width);
    return out;
  }
  if (format == Graphics::PixelFormat::Gray1) {
    // Scans are often 1-bit: grey keeps them a third of the size of RGB.
    const int rowBytes = (out.width + 7) / 8;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(out.height));
    bitmap->CopyToMemory(nullptr, packed.data(), rowBytes, rowBytes);
    out.channels = 1;
    out.pixels.resize(pixels);
    for (int y = 0; y < out.height; ++y) {
      const std::uint8_t* row = packed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
      std::uint8_t* target = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
      for (int x = 0; x < out.width; ++x) target[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
    }
    return out;
  }
  // Every other format through straight 32-bit colour, laid on white.
  Graphics::Bitmap argb(size, Graphics::PixelFormat::ARGB32, bitmap->GetDpiX(), bitmap->GetDpiY());
  argb.CopyFromBitmap(nullptr, bitmap, nullptr);
  std::vector<std::uint32_t> colours(pixels);
  argb.CopyToMemory(nullptr, colours.data(), out.width * 4, out.width * 4);
  out.channels = 3;
  out.pixels.resize(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t c = colours[i];
    const std::uint32_t alpha = c >> 24;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t value = (c >> (16 - 8 * k)) & 0xFF;
      out.pixels[i * 3 + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return out;
}

}  // namespace OCR
