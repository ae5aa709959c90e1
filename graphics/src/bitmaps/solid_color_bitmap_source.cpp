#include "bitmaps/solid_color_bitmap_source.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/error_texts.h"
#include "bitmaps/row_copy.h"
#include "graphics/exception.h"
#include "pixels/row_converters.h"

namespace Graphics {

SolidColorBitmapSource::SolidColorBitmapSource(const Size<int>& size, PixelFormat::Enum format, const Color& color)
    : size_(size), format_(format), pixel_(Size<int>(1, 1), format) {
  const RowConversion conversion = GetRowConversionOrThrow(PixelFormat::ARGB32, format);
  if (conversion.kind != RowConversion::Convert) throw Exception(ErrorText::BadFormatConversion);
  const std::uint32_t argb = color.ToARGB();
  std::uint8_t bytes[4];
  std::memcpy(bytes, &argb, 4);
  conversion.convert(bytes, 0, pixel_.GetData(), 1);
}

SolidColorBitmapSource::~SolidColorBitmapSource() = default;

void SolidColorBitmapSource::CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const {
  const Rect<int> whole(0, 0, size_.width, size_.height);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  if (area.GetWidth() <= 0 || area.GetHeight() <= 0) return;
  const int bits = pixel_.GetBitsPerPixel();
  const int rowSize = RowBytesOf(area.GetWidth(), bits);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowSize));
  const std::uint8_t* pixel = pixel_.GetData();
  if (bits == 1) {
    std::fill(row.begin(), row.end(), (pixel[0] & 0x80u) ? 0xFF : 0x00);
  } else {
    const int bytes = bits / 8;
    for (int i = 0; i < rowSize; i += bytes) std::memcpy(row.data() + i, pixel, static_cast<std::size_t>(bytes));
  }
  CopyRows(row.data(), 0, rowSize, static_cast<std::uint8_t*>(destination), stride, rowBytes, area.GetHeight());
}

}  // namespace Graphics
