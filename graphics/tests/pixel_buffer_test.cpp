// Pixel memory: large blocks go back to the system when freed, but for the most recently freed few,
// kept for the next buffer of their size; small blocks are the allocator's.

#include "bitmaps/pixel_buffer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace pixel_buffer_test {
namespace {

using namespace Graphics;

// The process's resident bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A size no other test uses, so that no block another test left in the pool answers it.
const Size<int> kLarge(2051, 2047);  // about 16 MiB of 32-bit pixels

TEST(PixelBufferTest, FreedLargeBlocksBeyondThePoolGoBackToTheSystem) {
  constexpr int kCount = 6;
  const std::size_t before = ResidentBytes();
  {
    std::vector<std::unique_ptr<PixelBuffer>> buffers;
    for (int i = 0; i < kCount; ++i) {
      buffers.push_back(std::make_unique<PixelBuffer>(kLarge, PixelFormat::PARGB32));
      std::uint8_t* data = buffers.back()->GetData();
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(data) % 16, 0u);
      std::memset(data, 0x5A, static_cast<std::size_t>(buffers.back()->GetStride()) * kLarge.height);
    }
    const std::size_t block = static_cast<std::size_t>(buffers[0]->GetStride()) * kLarge.height;
    EXPECT_GE(ResidentBytes(), before + kCount * block * 9 / 10);
  }
  EXPECT_LE(PixelBuffer::GetPooledBytes(), PixelBuffer::kPoolBytes);
  // What the pool keeps, and a little slack for the allocator's own pages.
  EXPECT_LE(ResidentBytes(), before + PixelBuffer::kPoolBytes + (std::size_t{4} << 20));
}

TEST(PixelBufferTest, AFreedBlockServesTheNextBufferOfItsSizeOnly) {
  std::uint8_t* first = nullptr;
  {
    PixelBuffer buffer(kLarge, PixelFormat::PARGB32);
    first = buffer.GetData();
  }
  {
    // Another size maps a block of its own; the kept one waits.
    PixelBuffer other(Size<int>(kLarge.width, kLarge.height + 1), PixelFormat::PARGB32);
    EXPECT_NE(other.GetData(), first);
    PixelBuffer same(kLarge, PixelFormat::PARGB32);
    EXPECT_EQ(same.GetData(), first);
  }
  EXPECT_LE(PixelBuffer::GetPooledBytes(), PixelBuffer::kPoolBytes);
}

TEST(PixelBufferTest, ThePoolMakesWayForTheMostRecentlyFreedBlocks) {
  // Blocks of a size never asked for again fill the pool; a block of another size freed later
  // still finds a place, and serves the next buffer of its size.
  const Size<int> stale(1031, 1021), fresh(1033, 1021);  // about 4 MiB each
  {
    std::vector<std::unique_ptr<PixelBuffer>> buffers;
    for (std::size_t i = 0; i < PixelBuffer::kPoolBytes / (std::size_t{4} << 20) + 2; ++i) {
      buffers.push_back(std::make_unique<PixelBuffer>(stale, PixelFormat::PARGB32));
      buffers.back()->GetData();
    }
  }
  EXPECT_LE(PixelBuffer::GetPooledBytes(), PixelBuffer::kPoolBytes);
  std::size_t freshBytes = 0;
  {
    PixelBuffer buffer(fresh, PixelFormat::PARGB32);
    buffer.GetData();
    freshBytes = static_cast<std::size_t>(buffer.GetStride()) * fresh.height;
  }
  const std::size_t pooled = PixelBuffer::GetPooledBytes();
  EXPECT_LE(pooled, PixelBuffer::kPoolBytes);
  ASSERT_GE(pooled, freshBytes);
  PixelBuffer again(fresh, PixelFormat::PARGB32);
  again.GetData();
  EXPECT_EQ(PixelBuffer::GetPooledBytes(), pooled - freshBytes) << "taken from the pool";
}

TEST(PixelBufferTest, SmallBlocksAreNotKept) {
  const std::size_t pooled = PixelBuffer::GetPooledBytes();
  {
    PixelBuffer small(Size<int>(100, 100), PixelFormat::PARGB32);
    ASSERT_NE(small.GetData(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small.GetData()) % 16, 0u);
  }
  EXPECT_EQ(PixelBuffer::GetPooledBytes(), pooled);
}

}  // namespace
}  // namespace pixel_buffer_test
