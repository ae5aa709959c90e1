// Numbers in content streams: an integer and a real spelling of one value give the same float at
// every magnitude; only the integer member saturates at the 32-bit range.
#include "core/parsers/content_operand_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace content_operand_decoder_test {
namespace {

using Core::ContentOperandDecoder;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr float kFloatMax = std::numeric_limits<float>::max();

struct Number {
  std::string digits;  // the integer spelling; the real one adds ".0"
  float real;  // the float both spellings give
  std::int32_t integer;  // the integer spelling's integer
};

void PrintTo(const Number& number, std::ostream* out) { *out << number.digits; }

class ContentOperandDecoderTest : public testing::TestWithParam<Number> {};

TEST_P(ContentOperandDecoderTest, BothSpellingsGiveTheSameFloat) {
  const Number& n = GetParam();
  const std::string realText = n.digits + ".0";
  std::int32_t integer = 0;
  float real = 0;
  ContentOperandDecoder::Integer(n.digits.data(), n.digits.data() + n.digits.size(), integer, real);
  EXPECT_EQ(real, n.real);
  EXPECT_FALSE(std::signbit(real) && real == 0.0f);
  EXPECT_EQ(integer, n.integer);

  std::int32_t realInteger = 0;
  float realReal = 0;
  ContentOperandDecoder::Real(realText.data(), realText.data() + realText.size(), realInteger, realReal);
  EXPECT_EQ(realReal, n.real);
  // A real's integer is its float rounded, saturated the same way as an integer's.
  const double rounded = std::round(static_cast<double>(n.real));
  EXPECT_EQ(realInteger, rounded >= kMax ? kMax : rounded <= kMin ? kMin : static_cast<std::int32_t>(rounded));
}

INSTANTIATE_TEST_SUITE_P(Edges, ContentOperandDecoderTest,
                         testing::ValuesIn(std::vector<Number>{
                             {"0", 0.0f, 0},
                             {"-0", 0.0f, 0},
                             {"+7", 7.0f, 7},
                             // Floats hold integers exactly up to 2^24; past it both spellings round alike.
                             {"16777217", 16777216.0f, 16777217},
                             // Nine digits and fewer are read directly, more by the general reader.
                             {"999999999", 999999999.0f, 999999999},
                             {"-123456789", -123456789.0f, -123456789},
                             {"1000000001", 1000000001.0f, 1000000001},
                             {"0000000000017", 17.0f, 17},
                             {"-000000000", 0.0f, 0},
                             {"2147483647", 2147483648.0f, kMax},
                             {"2147483648", 2147483648.0f, kMax},
                             {"-2147483648", -2147483648.0f, kMin},
                             {"-2147483649", -2147483648.0f, kMin},
                             {"51184700950182", 51184700950182.0f, kMax},
                             {"-51184700950182", -51184700950182.0f, kMin},
                             {"9223372036854775807", 9223372036854775807.0f, kMax},
                             {"9223372036854775808", 9223372036854775808.0f, kMax},
                             {"-9223372036854775809", -9223372036854775809.0f, kMin},
                             {"99999999999999999999", 1e20f, kMax},
                             // Beyond the float range both clamp to the largest float.
                             {std::string(40, '9'), kFloatMax, kMax},
                             {"-" + std::string(40, '9'), -kFloatMax, kMin},
                         }),
                         [](const testing::TestParamInfo<Number>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace content_operand_decoder_test
