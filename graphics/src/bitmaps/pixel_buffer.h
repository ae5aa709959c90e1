#pragma once
// Pixel memory of the software back end: rows padded to 16 bytes, the block 16-byte aligned and
// taken at the first use, not cleared. Blocks of 1 MiB and more are mapped from the system and
// unmapped when freed, but for the most recently freed few (up to kPoolBytes in all), kept for the
// next buffer of the same size on any thread.

#include <cstddef>
#include <cstdint>

#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

class PixelBuffer {
 public:
  // Freed blocks kept for reuse, in all.
  static constexpr std::size_t kPoolBytes = std::size_t{32} << 20;

  PixelBuffer(const Size<int>& size, PixelFormat::Enum format);
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetStride() const { return stride_; }
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  // Bytes that the pixels of one row occupy, without the padding.
  int GetRowBytes() const;

  // The memory, taken now when it was not yet; raises "Not enough memory" when it cannot be, also
  // for sizes whose rows or block do not fit the library's integer sizes.
  std::uint8_t* GetData();

  // Sets every byte of rows [top, bottom) (limited to the buffer) to zero, taking the memory when
  // it was not yet (memory just mapped is left untouched unless given back); with `giveBack`, where
  // the block is mapped from the system, the whole pages among them go back to it until written
  // again.
  void ZeroRows(int top, int bottom, bool giveBack);

  // The bytes of freed blocks kept for reuse.
  static std::size_t GetPooledBytes();

 private:
  // Takes the memory (data_ null before); true when it is known to read as zero, which `zeroed`
  // asks for of blocks from the allocator too (they then come cleared by it, and fresh ones
  // untouched).
  bool Take(bool zeroed = false);

  int width_;
  int height_;
  int stride_;
  int bitsPerPixel_;
  std::uint8_t* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace Graphics
