#include "pixels/pixel_format_converter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bitmaps/bitmap_lock.h"
#include "bitmaps/pixel_buffer.h"
#include "bitmaps/row_copy.h"
#include "graphics/bitmap.h"
#include "pixels/row_converters.h"

namespace Graphics {

namespace {
std::shared_ptr<BitmapBase> DirectlyReadable(const std::shared_ptr<BitmapSource>& source) {
  if (auto base = std::dynamic_pointer_cast<BitmapBase>(source)) return base;
  if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(source)) return bitmap->GetImplementation();
  return nullptr;
}
}  // namespace

PixelFormatConverter::PixelFormatConverter(PixelFormat::Enum target, std::shared_ptr<BitmapSource> source)
    : source_(std::move(source)),
      sourceFormat_(source_->GetPixelFormat()),
      target_(target),
      direct_(DirectlyReadable(source_)) {}

PixelFormatConverter::~PixelFormatConverter() = default;

void PixelFormatConverter::CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const {
  const Size<int> size = source_->GetSize();
  const Rect<int> whole(0, 0, size.width, size.height);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  if (area.GetWidth() <= 0 || area.GetHeight() <= 0) return;

  const bool indexed = PixelFormat::IsIndexed(sourceFormat_);
  const RowConversion conversion = GetRowConversionOrThrow(indexed ? PixelFormat::ARGB32 : sourceFormat_, target_);
  if (conversion.kind == RowConversion::None) return;
  // Only as many pixels as the destination row has room for.
  const long long room = static_cast<long long>(std::max(rowBytes, 0)) * 8 / PixelFormat::GetBitsPerPixel(target_);
  const int count = static_cast<int>(std::min<long long>(area.GetWidth(), room));
  if (count <= 0) return;

  const std::shared_ptr<Palette> palette = indexed ? source_->GetPalette() : nullptr;
  std::vector<std::uint32_t> expanded(indexed ? static_cast<std::size_t>(count) : 0);
  auto convertRow = [&](const std::uint8_t* row, int bit, std::uint8_t* out) {
    if (indexed) {
      ExpandIndexedRow(sourceFormat_, palette.get(), row, bit, expanded.data(), count);
      conversion.convert(reinterpret_cast<const std::uint8_t*>(expanded.data()), 0, out, count);
    } else {
      conversion.convert(row, bit, out, count);
    }
  };

  auto* out = static_cast<std::uint8_t*>(destination);
  const int rows = area.GetHeight();
  if (direct_) {
    BitmapLock lock(*direct_, &area, LockMode::Read);
    const LockedData& locked = lock.Data();
    // A 1-bit lock starts at the byte that holds the first pixel.
    const int bit = PixelFormat::GetBitsPerPixel(sourceFormat_) == 1 ? area.left % 8 : 0;
    for (int row = 0; row < rows; ++row) {
      convertRow(locked.data + static_cast<std::ptrdiff_t>(row) * locked.stride, bit, out);
      out += stride;
    }
    return;
  }
  PixelBuffer buffer(Size<int>(area.GetWidth(), 1), sourceFormat_);
  const int rowSize = RowBytesOf(area.GetWidth(), buffer.GetBitsPerPixel());
  for (int row = 0; row < rows; ++row) {
    const Rect<int> one(area.left, area.top + row, area.right, area.top + row + 1);
    source_->CopyToMemory(&one, buffer.GetData(), rowSize, rowSize);
    convertRow(buffer.GetData(), 0, out);
    out += stride;
  }
}

}  // namespace Graphics
