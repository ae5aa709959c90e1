#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/objects/base/memory_output_buffer.h"

namespace output_buffer_test {
namespace {

using Core::CMemory_Output_Buffer;

// Counts the blocks a memory buffer hands on.
class CountingBuffer : public CMemory_Output_Buffer {
 public:
  using CMemory_Output_Buffer::CMemory_Output_Buffer;
  void FlushBlock() override {
    ++flushes;
    CMemory_Output_Buffer::FlushBlock();
  }
  int flushes = 0;
  int Fill() const { return fill_; }
};

std::string Real(float value) {
  CMemory_Output_Buffer out;
  out.WriteReal(value);
  return out.GetString();
}

TEST(OutputBufferTest, RealsAreFixedNotationRoundedHalfUp) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},
      {-0.0f, "0.0"},
      {1.0f, "1.0"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {0.05f, "0.05"},
      {0.5f, "0.5"},
      {612.0f, "612.0"},
      {-2.25f, "-2.25"},
      {0.123456789f, "0.1234568"},
      {-1e-5f, "-0.00001"},
      {5e-8f, "0.0000001"},
      {1e-8f, "0.0"},
      {-1e-8f, "0.0"},
      {std::numbers::pi_v<float>, "3.1415927"},
      {2.0f / 3.0f, "0.6666667"},
      {std::nextafter(1.0f, 0.0f), "1.0"},
      {-std::nextafter(1.0f, 0.0f), "-1.0"},
      {123456.789f, "123456.7890625"},
      {1e6f, "1000000.0"},
      {100000.0f, "100000.0"},
      {16777216.0f, "16777216.0"},
      {9223372036854775808.0f, "9223372036854775808.0"},
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.0"},
      {-std::numeric_limits<float>::max(), "-340282346638528859811704183484516925440.0"},
      {std::numeric_limits<float>::denorm_min(), "0.0"},
      // Not PDF tokens: written as zero so the output stays parseable.
      {std::numeric_limits<float>::quiet_NaN(), "0.0"},
      {-std::numeric_limits<float>::quiet_NaN(), "0.0"},
      {std::numeric_limits<float>::infinity(), "0.0"},
      {-std::numeric_limits<float>::infinity(), "0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real(c.value), c.text) << "value " << c.value;
  }
}

TEST(OutputBufferTest, RealsNeverUseAnExponent) {
  for (float v = 1e-30f; v < 3e38f; v *= 7.3f) {
    for (float value : {v, -v}) {
      const std::string text = Real(value);
      EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
      EXPECT_NE(text.find('.'), std::string::npos) << text;
      // Parses back to the value within the seven written fraction digits.
      EXPECT_NEAR(std::stod(text), static_cast<double>(value), 5e-8 + std::fabs(value) * 1e-7) << text;
    }
  }
}

TEST(OutputBufferTest, ExactlyOneFullBlockIsHandedOnAtOnce) {
  CountingBuffer out(1024);
  const std::vector<std::uint8_t> bytes(1024, 'x');
  EXPECT_EQ(out.Write(bytes.data(), bytes.size()), 1024u);
  EXPECT_EQ(out.flushes, 1);
  EXPECT_EQ(out.Fill(), 0);
  EXPECT_EQ(out.GetData(), bytes);
  EXPECT_EQ(out.GetPosition(), 1024u);
}

TEST(OutputBufferTest, LongWriteListsWholeBlocksAndKeepsTheRest) {
  CountingBuffer out(1024);
  std::vector<std::uint8_t> bytes(2500);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  out.Write(bytes.data(), bytes.size());
  EXPECT_EQ(out.flushes, 2);
  EXPECT_EQ(out.Fill(), 452);
  EXPECT_EQ(out.GetPosition(), 2500u);
  EXPECT_EQ(out.GetData(), bytes);
}

TEST(OutputBufferTest, PutCharHandsOnAFullBlockOnlyWhenTheNextByteArrives) {
  CountingBuffer out(4);
  for (char c : std::string("abcd")) out.PutChar(static_cast<std::uint8_t>(c));
  EXPECT_EQ(out.flushes, 0);
  out.PutChar('e');
  EXPECT_EQ(out.flushes, 1);
  out.WriteStdString("fgh");  // completes the block and hands it on at once
  EXPECT_EQ(out.flushes, 2);
  EXPECT_EQ(out.GetString(), "abcdefgh");
}

TEST(OutputBufferTest, MixedWritesReadBackInOrder) {
  CMemory_Output_Buffer out(16);
  std::string expected;
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 3, 31, 32, 33, 5, 100};
  char next = 'a';
  for (std::size_t size : sizes) {
    std::string run(size, next);
    next = next == 'z' ? 'a' : static_cast<char>(next + 1);
    out.WriteStdString(run);
    out.PutChar('|');
    expected += run + '|';
  }
  EXPECT_EQ(out.GetString(), expected);
  EXPECT_EQ(out.GetPosition(), expected.size());
}

TEST(OutputBufferTest, EmptyBufferAndClear) {
  CMemory_Output_Buffer out(0);  // 0 means 1024
  EXPECT_TRUE(out.GetData().empty());
  EXPECT_EQ(out.GetString(), "");

  out.WriteString("token");
  EXPECT_EQ(out.GetString(true), "token");
  EXPECT_EQ(out.GetString(), "");
  out.WriteString("ab");
  out.Clear();
  EXPECT_EQ(out.GetString(), "");
  EXPECT_EQ(out.GetPosition(), 7u);  // the running total never goes back

  out.WriteInteger(-9223372036854775807 - 1);
  out.PutChar(' ');
  out.WriteUnsigned(18446744073709551615u);
  EXPECT_EQ(out.GetString(), "-9223372036854775808 18446744073709551615");
}

}  // namespace
}  // namespace output_buffer_test
