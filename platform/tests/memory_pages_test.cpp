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

}  // namespace
}  // namespace memory_pages_test
