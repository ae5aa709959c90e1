#include "graphics/bitmap_base.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/bitmap_lock.h"
#include "bitmaps/row_copy.h"
#include "bitmaps/solid_color_bitmap_source.h"
#include "pixels/pixel_format_converter.h"

namespace Graphics {

namespace {
Rect<int> WholeOf(const Size<int>& size) { return Rect<int>(0, 0, size.width, size.height); }

bool IsEmpty(const Rect<int>& r) { return r.GetWidth() <= 0 || r.GetHeight() <= 0; }

// `r` limited to `bounds`, computed without overflow for rectangles anywhere in the int range.
Rect<int> Limit(long long left, long long top, long long right, long long bottom, const Rect<int>& bounds) {
  left = std::max<long long>(left, bounds.left);
  top = std::max<long long>(top, bounds.top);
  right = std::min<long long>(right, bounds.right);
  bottom = std::min<long long>(bottom, bounds.bottom);
  if (left >= right || top >= bottom) return Rect<int>();
  return Rect<int>(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
}
}  // namespace

BitmapBase::BitmapBase(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY)
    : size_(size), format_(format), dpiX_(dpiX), dpiY_(dpiY) {}

BitmapBase::~BitmapBase() = default;

void BitmapBase::CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const {
  const Rect<int> whole = WholeOf(size_);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  const int bits = PixelFormat::GetBitsPerPixel(format_);
  if (IsEmpty(area) || bits <= 0 || rowBytes <= 0) return;
  // Reading does not change the bitmap; the lock only makes its memory reachable.
  BitmapBase& self = const_cast<BitmapBase&>(*this);
  BitmapLock lock(self, &area, LockMode::Read);
  const LockedData& locked = lock.Data();
  auto* out = static_cast<std::uint8_t*>(destination);
  if (bits == 1 && area.left % 8 != 0) {
    // The lock starts at the byte that holds the first pixel: shift the rows to bit 0.
    const int count = static_cast<int>(std::min<long long>(area.GetWidth(), static_cast<long long>(rowBytes) * 8));
    for (int row = 0; row < area.GetHeight(); ++row) {
      CopyBits(locked.data + static_cast<std::ptrdiff_t>(row) * locked.stride, area.left % 8,
               out + static_cast<std::ptrdiff_t>(row) * stride, 0, count);
    }
    return;
  }
  const int length = std::min(locked.rowLength, RowBytesOf(area.GetWidth(), bits));
  CopyRows(locked.data, locked.stride, length, out, stride, rowBytes, area.GetHeight());
}

void BitmapBase::ColorFill(const Rect<int>* rect, const Color& color) {
  const Rect<int> area = rect ? *rect : WholeOf(size_);
  if (IsEmpty(area)) return;
  auto source = NewShared<SolidColorBitmapSource>(size_, format_, color);
  const Point<int> at(area.left, area.top);
  CopyFromSource(&at, std::move(source), &area);
}

void BitmapBase::CopyFromSameFormat(const Point<int>* destination, std::shared_ptr<BitmapSource> source,
                                    const Rect<int>* sourceRect) {
  if (!source) return;
  if (sourceRect && (sourceRect->left == sourceRect->right || sourceRect->top == sourceRect->bottom)) return;
  const Size<int> sourceSize = source->GetSize();
  const Rect<int> requested = sourceRect ? *sourceRect : WholeOf(sourceSize);
  // The part of the source rectangle that the source has...
  const Rect<int> from = Limit(requested.left, requested.top, requested.right, requested.bottom, WholeOf(sourceSize));
  if (IsEmpty(from)) return;
  // ...lands where it would have landed unlimited, and only the part inside this bitmap is written.
  const Point<int> at = destination ? *destination : Point<int>(0, 0);
  const long long x = static_cast<long long>(at.x) + (from.left - requested.left);
  const long long y = static_cast<long long>(at.y) + (from.top - requested.top);
  const Rect<int> to = Limit(x, y, x + from.GetWidth(), y + from.GetHeight(), WholeOf(size_));
  if (IsEmpty(to)) return;
  const Rect<int> read(static_cast<int>(from.left + (to.left - x)), static_cast<int>(from.top + (to.top - y)),
                       static_cast<int>(from.left + (to.left - x)) + to.GetWidth(),
                       static_cast<int>(from.top + (to.top - y)) + to.GetHeight());

  const int bits = PixelFormat::GetBitsPerPixel(format_);
  if (bits <= 0) return;
  BitmapLock lock(*this, &to, LockMode::Write);
  const LockedData& locked = lock.Data();
  if (bits == 1) {
    // Sources deliver 1-bit rows from bit 0 in whole bytes: gather them apart and place the bits,
    // so that the neighbours of the rectangle in its first and last byte keep their values.
    const int rowSize = RowBytesOf(to.GetWidth(), 1);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowSize) * static_cast<std::size_t>(to.GetHeight()));
    source->CopyToMemory(&read, rows.data(), rowSize, rowSize);
    for (int row = 0; row < to.GetHeight(); ++row) {
      CopyBits(rows.data() + static_cast<std::ptrdiff_t>(row) * rowSize, 0,
               locked.data + static_cast<std::ptrdiff_t>(row) * locked.stride, to.left % 8, to.GetWidth());
    }
    return;
  }
  const int rowBytes = std::min(locked.rowLength, RowBytesOf(to.GetWidth(), bits));
  source->CopyToMemory(&read, locked.data, locked.stride, rowBytes);
}

void BitmapBase::CopyFromSource(const Point<int>* destination, std::shared_ptr<BitmapSource> source,
                                const Rect<int>* sourceRect) {
  if (!source) return;
  if (source->GetPixelFormat() == format_) {
    CopyFromSameFormat(destination, std::move(source), sourceRect);
    return;
  }
  CopyFromSameFormat(destination, NewShared<PixelFormatConverter>(format_, std::move(source)), sourceRect);
}

void BitmapBase::CopyFromMemory(const void* source, int stride, const Rect<int>* rect, int rowLength) {
  const Rect<int> whole = WholeOf(size_);
  const Rect<int> requested = rect ? *rect : whole;
  const Rect<int> area = Limit(requested.left, requested.top, requested.right, requested.bottom, whole);
  const int bits = PixelFormat::GetBitsPerPixel(format_);
  if (IsEmpty(area) || bits <= 0 || !source) return;
  // Rows and pixels of the caller's block that fall before the bitmap are skipped.
  const auto* in = static_cast<const std::uint8_t*>(source) +
                   static_cast<std::ptrdiff_t>(static_cast<long long>(area.top) - requested.top) * stride;
  const long long skipped = static_cast<long long>(area.left) - requested.left;
  BitmapLock lock(*this, &area, LockMode::Write);
  const LockedData& locked = lock.Data();
  if (bits == 1) {
    const long long available = static_cast<long long>(rowLength) * 8 - skipped;
    const int count = static_cast<int>(std::min<long long>(area.GetWidth(), available));
    if (count <= 0) return;
    for (int row = 0; row < area.GetHeight(); ++row) {
      CopyBits(in + static_cast<std::ptrdiff_t>(row) * stride + skipped / 8, static_cast<int>(skipped % 8),
               locked.data + static_cast<std::ptrdiff_t>(row) * locked.stride, area.left % 8, count);
    }
    return;
  }
  const long long skippedBytes = skipped * bits / 8;
  const long long available = static_cast<long long>(rowLength) - skippedBytes;
  const int length = static_cast<int>(
      std::min<long long>({available, static_cast<long long>(RowBytesOf(area.GetWidth(), bits)), locked.rowLength}));
  CopyRows(in + skippedBytes, stride, length, locked.data, locked.stride, length, area.GetHeight());
}

}  // namespace Graphics
