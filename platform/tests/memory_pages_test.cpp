#include "platform/memory_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace memory_pages_test {
namespace {

// Whether the page holding `address` is mapped (mincore refuses an unmapped range).
bool Mapped(const void* address) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  auto* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) / page * page);
  unsigned char resident = 0;
  return ::mincore(start, 1, &resident) == 0;
}

TEST(MemoryPages, BlocksAreZeroedWritablePagesGivenBackWhenUnmapped) {
  for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{5000}, std::size_t{9} << 20}) {
    SCOPED_TRACE(bytes);
    auto* data = static_cast<unsigned char*>(Platform::MapPages(bytes));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)), 0u);
    const std::size_t used = bytes == 0 ? 1 : bytes;
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[used - 1], 0);
    std::memset(data, 0xA5, used);
    EXPECT_EQ(data[used - 1], 0xA5);
    EXPECT_TRUE(Mapped(data + used - 1));
    Platform::UnmapPages(data, bytes);
    EXPECT_FALSE(Mapped(data));
    EXPECT_FALSE(Mapped(data + used - 1));
  }
  Platform::UnmapPages(nullptr, 100);
}

// Whether the page holding `address` is in memory.
bool Resident(const void* address) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  auto* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) / page * page);
  unsigned char resident = 0;
  return ::mincore(start, 1, &resident) == 0 && (resident & 1) != 0;
}

TEST(MemoryPages, DiscardedPagesReadZero) {
  const std::size_t page = Platform::PageSize();
  EXPECT_EQ(page, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
  const std::size_t bytes = 32 * page;
  auto* data = static_cast<unsigned char*>(Platform::MapPages(bytes));
  ASSERT_NE(data, nullptr);
  std::memset(data, 0xA5, bytes);
  // Only the whole pages inside the range go; the parts of pages at its ends stay as they were.
  ASSERT_TRUE(Platform::DiscardPages(data + page / 2, 4 * page));
  EXPECT_EQ(data[page / 2], 0xA5);
  EXPECT_FALSE(Resident(data + page));
  EXPECT_EQ(data[page], 0);
  EXPECT_EQ(data[4 * page - 1], 0);
  EXPECT_EQ(data[4 * page], 0xA5);

  // The block is given back whole.
  Platform::UnmapPages(data, bytes);
  EXPECT_FALSE(Mapped(data + 8 * page));
  EXPECT_FALSE(Mapped(data + 21 * page));
}

}  // namespace
}  // namespace memory_pages_test
