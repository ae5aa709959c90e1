#include "bitmaps/pixel_buffer.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "bitmaps/row_copy.h"
#include "graphics/graphics_base.h"

namespace Graphics {

namespace {
// The padded row length, or -1 when the size or format cannot describe memory.
long long StrideOf(int width, int bitsPerPixel) {
  if (width < 0 || bitsPerPixel <= 0) return -1;
  const long long bytes = (static_cast<long long>(width) * bitsPerPixel + 7) / 8;
  return (bytes + 15) / 16 * 16;
}
// Page-sized blocks freed by one render thread are taken again by the next page on any thread,
// whole: left to the allocator, each thread's heap keeps its own and they fragment.
constexpr std::size_t kPooledFrom = std::size_t{1} << 20;
constexpr std::size_t kPoolBytes = std::size_t{64} << 20;

struct PooledBlock {
  std::uint8_t* data;
  std::size_t bytes;
};

class BlockPool {
 public:
  std::uint8_t* Take(std::size_t bytes) {
    if (bytes < kPooledFrom) return nullptr;
    std::lock_guard hold(lock_);
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
      if (it->bytes != bytes) continue;
      std::uint8_t* data = it->data;
      kept_ -= bytes;
      blocks_.erase(it);
      return data;
    }
    return nullptr;
  }
  // False when the block is not kept; the caller frees it.
  bool Give(std::uint8_t* data, std::size_t bytes) {
    if (bytes < kPooledFrom) return false;
    std::lock_guard hold(lock_);
    if (kept_ + bytes > kPoolBytes) return false;
    blocks_.push_back({data, bytes});
    kept_ += bytes;
    return true;
  }

 private:
  std::mutex lock_;
  std::vector<PooledBlock> blocks_;
  std::size_t kept_ = 0;
};

// Never destroyed: buffers may still be freed while the program's statics are torn down.
BlockPool& Pool() {
  static BlockPool* const pool = new BlockPool;
  return *pool;
}
}  // namespace

PixelBuffer::PixelBuffer(const Size<int>& size, PixelFormat::Enum format)
    : width_(size.width), height_(size.height), bitsPerPixel_(PixelFormat::GetBitsPerPixel(format)) {
  const long long stride = StrideOf(width_, bitsPerPixel_);
  stride_ = stride < 0 || stride > INT_MAX ? 0 : static_cast<int>(stride);
}

PixelBuffer::~PixelBuffer() {
  if (data_ && !Pool().Give(data_, bytes_)) std::free(data_);
}

int PixelBuffer::GetRowBytes() const { return RowBytesOf(width_, bitsPerPixel_); }

std::uint8_t* PixelBuffer::GetData() {
  if (data_) return data_;
  const long long stride = StrideOf(width_, bitsPerPixel_);
  if (stride < 0 || stride > INT_MAX || height_ < 0) ThrowOutOfMemory();
  const unsigned long long bytes = static_cast<unsigned long long>(stride) * static_cast<unsigned long long>(height_);
  if (bytes > static_cast<unsigned long long>(LLONG_MAX)) ThrowOutOfMemory();
  // A block of at least 16 bytes, so that an empty bitmap still has an address.
  const std::size_t size = bytes == 0 ? 16 : static_cast<std::size_t>(bytes);
  data_ = Pool().Take(size);
  if (!data_) data_ = static_cast<std::uint8_t*>(std::aligned_alloc(16, size));
  if (!data_) ThrowOutOfMemory();
  bytes_ = size;
  return data_;
}

}  // namespace Graphics
