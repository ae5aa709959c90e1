/*
 * Holds what the codecs share: sizing an image before its rows are decoded, reading a source's
 * rows in the format an encoder wants, and raising the two failures. Reading a whole image is a
 * strip read over the full height, so both take one path: limit the rows, size a zeroed buffer,
 * copy the palette, then copy or convert the pixels.
 */
#include "codecs/image_data.h"

#include <algorithm>
#include <memory>

#include "base/error_texts.h"
#include "bitmaps/row_copy.h"
#include "graphics/exception.h"
#include "pixels/pixel_format_converter.h"

namespace Graphics {

void ThrowFailedToLoad() { throw Exception(ErrorText::FailedToLoad); }
void ThrowFailedToSave() { throw Exception(ErrorText::FailedToSaveBitmap); }

void AllocateImage(ImageData& image, PixelFormat::Enum format, long long width, long long height) {
  // The product is taken in long long, so two int-sized sides cannot overflow it: 20000 x 20000
  // gives 400,000,000, which is over 2^28 = 268,435,456 and is refused.
  if (width <= 0 || height <= 0 || width * height > kMaxImagePixels) ThrowFailedToLoad();
  image.format = format;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.stride = RowBytesOf(image.width, PixelFormat::GetBitsPerPixel(format));
  image.pixels.assign(static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height), 0);
}

ImageData ReadImage(const BitmapSource& source, PixelFormat::Enum format) {
  return ReadImageRows(source, format, 0, source.GetSize().height);
}

ImageData ReadImageRows(const BitmapSource& source, PixelFormat::Enum format, int top, int rows) {
  ImageData image;
  const Size<int> size = source.GetSize();
  top = std::clamp(top, 0, std::max(size.height, 0));
  // Limited after top, since it depends on it: with a height of 100, top 90 and rows 20 leave 10
  // rows.
  rows = std::clamp(rows, 0, std::max(size.height, 0) - top);
  image.format = format;
  image.width = size.width;
  image.height = rows;
  image.stride = RowBytesOf(size.width, PixelFormat::GetBitsPerPixel(format));
  image.pixels.assign(static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height), 0);
  if (auto palette = source.GetPalette()) {
    image.palette.assign(palette->GetColors(), palette->GetColors() + palette->GetColorsCount());
  }
  if (rows == 0) return image;
  const Rect<int> part(0, top, size.width, top + rows);
  // The whole image is asked for as every source takes it.
  const Rect<int>* area = top == 0 && rows == size.height ? nullptr : &part;
  if (source.GetPixelFormat() == format) {
    source.CopyToMemory(area, image.pixels.data(), image.stride, image.stride);
  } else {
    // The converter shares the source without owning it: it lives only for this call.
    const std::shared_ptr<BitmapSource> unowned(std::shared_ptr<BitmapSource>(), const_cast<BitmapSource*>(&source));
    PixelFormatConverter(format, unowned).CopyToMemory(area, image.pixels.data(), image.stride, image.stride);
  }
  return image;
}

}  // namespace Graphics
