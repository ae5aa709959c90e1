/*
 * Runs one table of dimensions through both size functions, covering padding, zeros, negative
 * values and overflow.
 */
#include "core/codecs/packed_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace packed_bytes_test {
namespace {

TEST(PackedBytes, RowsArePaddedToWholeBytesAndSizesNeverWrap) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t width, height, components, bits;
    // Expected separately, because a row can have a size when the image has none: a height of -1,
    // or 2^40 rows of 2^40 bytes.
    std::optional<std::uint64_t> row, image;
  };
  // In the third case 3 × 3 × 4 = 36 bits pad to 5 bytes, so 4 rows take 20 bytes, not 18.
  const Case cases[] = {
      {415, 314, 1, 1, 52, 52u * 314u},
      {9, 4, 1, 1, 2, 8},
      {3, 4, 3, 4, 5, 20},
      {10, 10, 4, 16, 80, 800},
      {0, 10, 3, 8, 0, 0},
      {10, 0, 3, 8, 30, 0},
      {-1, 1, 1, 8, std::nullopt, std::nullopt},
      {1, -1, 1, 8, 1, std::nullopt},
      {1, 1, -3, 8, std::nullopt, std::nullopt},
      {kMax, 1, 2, 8, std::nullopt, std::nullopt},
      {std::int64_t{1} << 40, std::int64_t{1} << 40, 1, 8, std::uint64_t{1} << 40, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.components << " @ " << c.bits);
    EXPECT_EQ(Core::PackedRowBytes(c.width, c.components, c.bits), c.row);
    EXPECT_EQ(Core::PackedImageBytes(c.width, c.height, c.components, c.bits), c.image);
  }
}

}  // namespace
}  // namespace packed_bytes_test
