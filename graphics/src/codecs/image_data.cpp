#include "codecs/image_data.h"

#include <memory>

#include "base/error_texts.h"
#include "bitmaps/row_copy.h"
#include "graphics/exception.h"
#include "pixels/pixel_format_converter.h"

namespace Graphics {

void ThrowFailedToLoad() { throw Exception(ErrorText::FailedToLoad); }
void ThrowFailedToSave() { throw Exception(ErrorText::FailedToSaveBitmap); }

void AllocateImage(ImageData& image, PixelFormat::Enum format, long long width, long long height) {
  if (width <= 0 || height <= 0 || width * height > kMaxImagePixels) ThrowFailedToLoad();
  image.format = format;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.stride = RowBytesOf(image.width, PixelFormat::GetBitsPerPixel(format));
  image.pixels.assign(static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height), 0);
}

ImageData ReadImage(const BitmapSource& source, PixelFormat::Enum format) {
  ImageData image;
  const Size<int> size = source.GetSize();
  image.format = format;
  image.width = size.width;
  image.height = size.height;
  image.stride = RowBytesOf(size.width, PixelFormat::GetBitsPerPixel(format));
  image.pixels.assign(static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height), 0);
  if (auto palette = source.GetPalette()) {
    image.palette.assign(palette->GetColors(), palette->GetColors() + palette->GetColorsCount());
  }
  if (source.GetPixelFormat() == format) {
    source.CopyToMemory(nullptr, image.pixels.data(), image.stride, image.stride);
  } else {
    // The converter shares the source without owning it: it lives only for this call.
    const std::shared_ptr<BitmapSource> unowned(std::shared_ptr<BitmapSource>(), const_cast<BitmapSource*>(&source));
    PixelFormatConverter(format, unowned).CopyToMemory(nullptr, image.pixels.data(), image.stride, image.stride);
  }
  return image;
}

}  // namespace Graphics
