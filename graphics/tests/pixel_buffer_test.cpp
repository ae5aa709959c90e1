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

// Row by row: every byte of a row equal to `value`.
bool RowsAre(PixelBuffer& buffer, int top, int bottom, std::uint8_t value) {
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* row = buffer.GetData() + static_cast<std::ptrdiff_t>(y) * buffer.GetStride();
    for (int x = 0; x < buffer.GetStride(); ++x) {
      if (row[x] != value) return false;
    }
  }
  return true;
}

TEST(PixelBufferTest, ZeroedRowsReadZeroAndGiveTheirMemoryBack) {
  // A heap block and a mapped one whose rows do not meet page boundaries.
  for (const Size<int> size : {Size<int>(50, 40), Size<int>(1275, 1650)}) {
    SCOPED_TRACE(size.width);
    PixelBuffer buffer(size, PixelFormat::PARGB32);
    std::memset(buffer.GetData(), 0xA5, static_cast<std::size_t>(buffer.GetStride()) * size.height);
    const int top = size.height / 5, bottom = size.height / 2;
    const std::size_t before = ResidentBytes();
    buffer.ZeroRows(top, bottom, true);
    EXPECT_TRUE(RowsAre(buffer, 0, top, 0xA5));
    EXPECT_TRUE(RowsAre(buffer, bottom, size.height, 0xA5));
    if (size.width > 1000) {
      EXPECT_GE(before - ResidentBytes(), std::size_t{2} << 20);
    }
    EXPECT_TRUE(RowsAre(buffer, top, bottom, 0));
    // Kept: the rows are cleared in place.
    std::memset(buffer.GetData(), 0xA5, static_cast<std::size_t>(buffer.GetStride()) * size.height);
    buffer.ZeroRows(-10, 3, false);
    EXPECT_TRUE(RowsAre(buffer, 0, 3, 0));
    EXPECT_TRUE(RowsAre(buffer, 3, size.height, 0xA5));
  }
}

// Clearing a buffer whose memory was not taken yet: a block the pool hands back again still holds
// its last pixels and is cleared; a fresh mapping is zero without being touched; a heap block is
// cleared.
TEST(PixelBufferTest, ClearingBeforeFirstUseGivesZeroWhereverTheMemoryComesFrom) {
  const Size<int> reused(1301, 1297);  // a size of this test's own
  std::uint8_t* kept = nullptr;
  {
    PixelBuffer buffer(reused, PixelFormat::PARGB32);
    kept = buffer.GetData();
    std::memset(kept, 0xA5, static_cast<std::size_t>(buffer.GetStride()) * reused.height);
  }
  {
    PixelBuffer again(reused, PixelFormat::PARGB32);
    again.ZeroRows(0, reused.height, false);
    EXPECT_EQ(again.GetData(), kept);
    EXPECT_TRUE(RowsAre(again, 0, reused.height, 0));
    // Taken while the first is in use: a mapping of its own.
    PixelBuffer fresh(reused, PixelFormat::PARGB32);
    const std::size_t before = ResidentBytes();
    fresh.ZeroRows(0, reused.height, false);
    EXPECT_LT(ResidentBytes(), before + (std::size_t{1} << 20));
    EXPECT_NE(fresh.GetData(), kept);
    EXPECT_TRUE(RowsAre(fresh, 0, reused.height, 0));
  }
  PixelBuffer small(Size<int>(40, 30), PixelFormat::PARGB32);
  small.ZeroRows(0, 30, false);
  EXPECT_TRUE(RowsAre(small, 0, 30, 0));
}

}  // namespace
}  // namespace pixel_buffer_test
