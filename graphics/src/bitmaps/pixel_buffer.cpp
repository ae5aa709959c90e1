#include "bitmaps/pixel_buffer.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#include "bitmaps/row_copy.h"
#include "graphics/graphics_base.h"
#include "platform/memory_pages.h"

namespace Graphics {

namespace {
// The padded row length, or -1 when the size or format cannot describe memory.
long long StrideOf(int width, int bitsPerPixel) {
  if (width < 0 || bitsPerPixel <= 0) return -1;
  const long long bytes = (static_cast<long long>(width) * bitsPerPixel + 7) / 8;
  return (bytes + 15) / 16 * 16;
}

// Page-sized blocks are mapped from the system and given back to it when freed. Left to the
// allocator, each render thread's heap kept the blocks its pages had used (the allocator raises
// its mapping threshold after the first such block is freed), so memory grew with the workers'
// history instead of with the pages they draw now.
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;
// A few freed blocks wait for the next buffer of the same size, on any thread: the first touch of
// a fresh mapping costs several times drawing a page of text into it.
constexpr std::size_t kPoolBytes = PixelBuffer::kPoolBytes;

std::uint8_t* MapBlock(std::size_t bytes) { return static_cast<std::uint8_t*>(Platform::MapPages(bytes)); }

void UnmapBlock(std::uint8_t* data, std::size_t bytes) { Platform::UnmapPages(data, bytes); }

struct PooledBlock {
  std::uint8_t* data;
  std::size_t bytes;
};

class BlockPool {
 public:
  // Blocks of at least kMappedFrom bytes, kPoolBytes in all: the room reserved here is never
  // outgrown.
  BlockPool() { blocks_.reserve(kPoolBytes / kMappedFrom); }

  std::uint8_t* Take(std::size_t bytes) {
    std::lock_guard hold(lock_);
    // The most recently freed first.
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
      if (it->bytes != bytes) continue;
      std::uint8_t* data = it->data;
      kept_ -= bytes;
      blocks_.erase(std::next(it).base());
      return data;
    }
    return nullptr;
  }
  // Keeps the block, unmapping the blocks freed longest ago while the pool would hold too much:
  // blocks of a size no longer asked for (a window's former size) make way. Nothing is allocated
  // here: a buffer's destructor calls it.
  void Give(std::uint8_t* data, std::size_t bytes) {
    if (bytes > kPoolBytes) {
      UnmapBlock(data, bytes);
      return;
    }
    std::lock_guard hold(lock_);
    std::size_t oldest = 0;
    while (kept_ + bytes > kPoolBytes) {
      UnmapBlock(blocks_[oldest].data, blocks_[oldest].bytes);
      kept_ -= blocks_[oldest].bytes;
      ++oldest;
    }
    blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(oldest));
    blocks_.push_back({data, bytes});
    kept_ += bytes;
  }
  std::size_t Kept() {
    std::lock_guard hold(lock_);
    return kept_;
  }

 private:
  std::mutex lock_;
  std::vector<PooledBlock> blocks_;  // oldest first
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
  if (!data_) return;
  if (bytes_ < kMappedFrom) {
    std::free(data_);
  } else {
    Pool().Give(data_, bytes_);
  }
}

int PixelBuffer::GetRowBytes() const { return RowBytesOf(width_, bitsPerPixel_); }

std::uint8_t* PixelBuffer::GetData() {
  if (data_) return data_;
  Take();
  return data_;
}

bool PixelBuffer::Take(bool zeroed) {
  const long long stride = StrideOf(width_, bitsPerPixel_);
  if (stride < 0 || stride > INT_MAX || height_ < 0) ThrowOutOfMemory();
  const unsigned long long bytes = static_cast<unsigned long long>(stride) * static_cast<unsigned long long>(height_);
  if (bytes > static_cast<unsigned long long>(LLONG_MAX)) ThrowOutOfMemory();
  // A block of at least 16 bytes, so that an empty bitmap still has an address.
  const std::size_t size = bytes == 0 ? 16 : static_cast<std::size_t>(bytes);
  bool zero = false;
  if (size < kMappedFrom && zeroed) {
    // The allocator's blocks are aligned to max_align_t, at least the 16 bytes asked of rows.
    static_assert(alignof(std::max_align_t) >= 16);
    data_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
    zero = data_ != nullptr;
  } else if (size < kMappedFrom) {
    data_ = static_cast<std::uint8_t*>(std::aligned_alloc(16, size));
  } else {
    data_ = Pool().Take(size);
    if (!data_) {
      data_ = MapBlock(size);
      zero = data_ != nullptr;
    }
  }
  if (!data_) ThrowOutOfMemory();
  bytes_ = size;
  return zero;
}

void PixelBuffer::ZeroRows(int top, int bottom, bool giveBack) {
  top = std::clamp(top, 0, height_);
  bottom = std::clamp(bottom, top, height_);
  if (bottom == top) return;
  // A block just mapped reads as zero already: clearing it would only touch every page of it.
  // Rows given back still go through the system, which then keeps them out of large pages.
  if (!data_ && Take(true) && !giveBack) return;
  std::uint8_t* const data = GetData();
  std::uint8_t* const from = data + static_cast<std::ptrdiff_t>(top) * stride_;
  const std::size_t length = static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(stride_);
  if (!giveBack || bytes_ < kMappedFrom || !Platform::DiscardPages(from, length)) {
    std::memset(from, 0, length);
    return;
  }
  // The parts of pages the rows share with their neighbours stay: they are cleared here.
  const std::size_t page = Platform::PageSize();
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t firstWhole = (start + page - 1) / page * page;
  const std::uintptr_t endWhole = (start + length) / page * page;
  if (endWhole <= firstWhole) {
    std::memset(from, 0, length);
    return;
  }
  std::memset(from, 0, firstWhole - start);
  std::memset(reinterpret_cast<std::uint8_t*>(endWhole), 0, start + length - endWhole);
}

std::size_t PixelBuffer::GetPooledBytes() { return Pool().Kept(); }

}  // namespace Graphics
