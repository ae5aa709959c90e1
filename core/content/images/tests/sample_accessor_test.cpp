/*
 * Checks the pair of functions that SelectSampleAccessors picks for a sample size: `read` takes a
 * sample by its index in a row, and `write` puts one back without touching its neighbours. Indices
 * count samples, not bytes, so at 4 bits index 5 is the low nibble of the third byte.
 */
#include "core/content/images/sample_accessor.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace sample_accessor_test {
namespace {

TEST(SampleAccessor, ReadsPackedSamplesMostSignificantFirst) {
  const std::uint8_t row[] = {0b10110000, 0b01000000, 0x12, 0x34};
  EXPECT_EQ(Core::SelectSampleAccessors(1).read(row, 0), 1u);
  EXPECT_EQ(Core::SelectSampleAccessors(1).read(row, 1), 0u);
  EXPECT_EQ(Core::SelectSampleAccessors(1).read(row, 9), 1u);  // bit 6 of the second byte
  EXPECT_EQ(Core::SelectSampleAccessors(2).read(row, 1), 3u);
  EXPECT_EQ(Core::SelectSampleAccessors(4).read(row, 0), 0xBu);
  EXPECT_EQ(Core::SelectSampleAccessors(4).read(row, 5), 0x2u);
  EXPECT_EQ(Core::SelectSampleAccessors(8).read(row, 2), 0x12u);
  // Sixteen-bit samples are big-endian in PDF data, whatever the machine.
  EXPECT_EQ(Core::SelectSampleAccessors(16).read(row, 1), 0x1234u);
}

// The writes build on one another, so their order matters: 0xFF becomes 0x7F, then 0x70, before
// the 16-bit write replaces both bytes.
TEST(SampleAccessor, WritesOnlyTheirOwnBits) {
  std::uint8_t row[2] = {0b11001001, 0xFF};
  Core::SelectSampleAccessors(2).write(row, 1, 5);  // 5 and 3 = 1, into bits 4 and 5
  EXPECT_EQ(row[0], 0b11011001);
  Core::SelectSampleAccessors(1).write(row, 8, 0);
  EXPECT_EQ(row[1], 0x7F);
  Core::SelectSampleAccessors(4).write(row, 3, 0x10);  // only the low nibble counts
  EXPECT_EQ(row[1], 0x70);
  Core::SelectSampleAccessors(16).write(row, 0, 0xABCD);
  EXPECT_EQ(row[0], 0xAB);
  EXPECT_EQ(row[1], 0xCD);
}

// An unsupported size gives a pair that tests false and holds null functions, so callers must test
// it before calling.
TEST(SampleAccessor, OtherSizesHaveNoAccessors) {
  for (int bits : {0, 3, 12, 32}) {
    const Core::SampleAccessors accessors = Core::SelectSampleAccessors(bits);
    EXPECT_FALSE(accessors);
    EXPECT_EQ(accessors.read, nullptr);
    EXPECT_EQ(accessors.write, nullptr);
  }
}

}  // namespace
}  // namespace sample_accessor_test
