// The coordinates of a path, held in place when short and on the heap when long: every length
// across the boundary kept exactly through appends, copies, moves and shrinking, a path appended to
// itself as it grows, and every kind of value read back bit for bit once a complete path is packed.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/content/elements/path_values.h"

namespace Core {
namespace path_values_test {
namespace {

std::vector<float> Counting(std::size_t count) {
  std::vector<float> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(0.5f + static_cast<float>(i));
  return values;
}

// The values read back, however the path holds them.
std::vector<float> Held(const PathValues& values) {
  std::vector<float> held(values.size());
  const float* read = PathValues::Reader(values).Next(values.size(), held.data());
  if (read != held.data()) std::copy(read, read + values.size(), held.begin());
  return held;
}

std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (const float value : values) bits.push_back(std::bit_cast<std::uint32_t>(value));
  return bits;
}

// The values read back a few at a time, as a path's elements read them.
std::vector<std::uint32_t> BitsInSteps(const PathValues& values) {
  std::vector<float> held;
  PathValues::Reader reader(values);
  float scratch[6];
  for (std::size_t at = 0; at < values.size(); at += 6) {
    const std::size_t step = std::min<std::size_t>(6, values.size() - at);
    const float* read = reader.Next(step, scratch);
    held.insert(held.end(), read, read + step);
  }
  return Bits(held);
}

PathValues Of(const std::vector<float>& values) {
  PathValues made;
  made.Append(values.data(), values.size());
  return made;
}

// Numbers as a content stream writes them, read back as its parser does (the nearest double, then
// the nearest float).
std::vector<float> Written(const char* format, const std::vector<double>& numbers) {
  std::vector<float> values;
  for (const double number : numbers) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, number);
    double read = 0;
    std::from_chars(text, text + length, read, std::chars_format::fixed);
    values.push_back(static_cast<float>(read));
  }
  return values;
}

// A field line: points 12 units apart turning a little at each step.
std::vector<double> Walk(std::size_t count, double step) {
  std::vector<double> numbers;
  double x = 3000, y = 4000, angle = 0.5;
  for (std::size_t i = 0; i < count; ++i) {
    angle += 0.17 * std::sin(static_cast<double>(i) * 1.3);
    x += step * std::cos(angle);
    y += step * std::sin(angle);
    numbers.push_back(x);
    numbers.push_back(y);
  }
  return numbers;
}

std::vector<float> Scaled(std::size_t count, float first, float step) {
  std::vector<float> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(first + step * static_cast<float>(i));
  return values;
}

PathValues Made(std::size_t count) {
  PathValues made;
  // Appended a few at a time, as path elements come.
  const std::vector<float> all = Counting(count);
  for (std::size_t at = 0; at < all.size(); at += 3)
    made.Append(all.data() + at, std::min<std::size_t>(3, all.size() - at));
  return made;
}

TEST(PathValuesTest, EveryLengthSurvivesCopiesMovesAndShrinking) {
  const std::size_t lengths[] = {0, 1, 13, 14, 15, 28, 29, 100};
  for (const std::size_t length : lengths) {
    SCOPED_TRACE(length);
    const std::vector<float> expected = Counting(length);
    PathValues values = Made(length);
    EXPECT_EQ(Held(values), expected);
    EXPECT_EQ(values.empty(), length == 0);
    const PathValues copy(values);
    EXPECT_EQ(Held(copy), expected);
    EXPECT_TRUE(copy == values);
    for (const std::size_t other : lengths) {
      SCOPED_TRACE(other);
      PathValues assigned = Made(other);
      EXPECT_EQ(assigned == values, other == length);
      assigned = copy;
      EXPECT_EQ(Held(assigned), expected);
      PathValues moved = Made(other);
      moved = std::move(assigned);
      EXPECT_EQ(Held(moved), expected);
      EXPECT_TRUE(assigned.empty()) << "a path moved from is empty";
    }
    values.ShrinkToFit();
    EXPECT_EQ(Held(values), expected);
    const float more[] = {-1, -2};
    values.Append(more, 2);
    std::vector<float> grown = expected;
    grown.insert(grown.end(), {-1, -2});
    EXPECT_EQ(Held(values), grown) << "a shrunk path grows again";
    EXPECT_EQ(Held(copy), expected) << "a copy is its own";
    values.Clear();
    EXPECT_TRUE(values.empty());
  }
}

TEST(PathValuesTest, APathAppendedToItselfKeepsItsValues) {
  for (const std::size_t length : {7, 14, 20}) {
    SCOPED_TRACE(length);
    PathValues values = Made(length);
    values.Append(values.data(), values.size());
    std::vector<float> expected = Counting(length);
    const std::vector<float> once = expected;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Held(values), expected);
  }
}

TEST(PathValuesTest, EveryKindOfValueReadsBackBitForBitOncePacked) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const std::vector<float> oneDecimal = Written("%.1f", Walk(300, 12));
  std::vector<float> withThird = oneDecimal;
  withThird[401] = 1.0f / 3.0f;
  std::vector<float> withNegativeZero = Scaled(40, -20, 1);
  withNegativeZero[7] = -0.0f;
  std::vector<float> withInfinities = Scaled(40, 1, 1);
  withInfinities[3] = kInfinity;
  withInfinities[9] = -kInfinity;
  std::vector<float> withNaN = oneDecimal;
  withNaN[0] = kNaN;
  std::vector<float> leapsBothWays;
  for (int i = 0; i < 40; ++i) leapsBothWays.push_back(i % 2 ? -20000.5f : 16777.25f * static_cast<float>(i));
  struct Case {
    const char* name;
    std::vector<float> values;
    // Whether the path packs; null where either is right.
    const bool* packs;
  };
  static constexpr bool kPacks = true, kStays = false;
  const Case cases[] = {
      {"integers", Scaled(40, -100, 7), &kPacks},
      {"one decimal, as content writes a field line", oneDecimal, &kPacks},
      {"two decimals", Written("%.2f", Walk(50, 3.7)), &kPacks},
      {"five decimals", Written("%.5f", Walk(50, 0.37)), &kPacks},
      {"large integers", Scaled(40, 3.0e9f, 1024), &kPacks},
      {"tiny steps", Written("%.6f", Walk(50, 1e-4)), &kPacks},
      {"leaps both ways", leapsBothWays, &kPacks},
      {"beyond the packed range",
       {1e20f, -3e38f, std::numeric_limits<float>::max(), 1e-30f, 1e-40f, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       &kStays},
      {"infinities among integers", withInfinities, &kStays},
      {"a negative zero among integers", withNegativeZero, &kStays},
      {"a NaN among decimals", withNaN, &kStays},
      {"thirds", Scaled(40, 0, 1.0f / 3.0f), &kStays},
      {"a third among decimals", withThird, &kStays},
      {"computed sums", Scaled(40, 0.1f, 0.1f), nullptr},
      {"no more than fit in place", {1.5f, 2.5f, 3.5f, 4.5f}, &kStays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> values = c.values;
    PathValues path = Of(values);
    path.ShrinkToFit();
    if (c.packs) {
      EXPECT_EQ(path.IsPacked(), *c.packs);
    }
    EXPECT_EQ(Bits(Held(path)), Bits(values));
    EXPECT_EQ(BitsInSteps(path), Bits(values));
    const PathValues copy(path);
    EXPECT_EQ(copy.IsPacked(), path.IsPacked());
    EXPECT_EQ(BitsInSteps(copy), Bits(values));
    // Compared as the floats they hold, as before they were packed: a NaN equals nothing.
    const bool comparable = std::string(c.name) != "a NaN among decimals";
    EXPECT_EQ(copy == path, comparable);
    EXPECT_EQ(Of(values) == path, comparable);
    EXPECT_EQ(path == Of(values), comparable);
    std::vector<float> other = values;
    other.back() = std::nextafter(other.back(), 1e30f);
    PathValues changed = Of(other);
    changed.ShrinkToFit();
    EXPECT_FALSE(changed == path);
    EXPECT_FALSE(Of(other) == path);

    // Edits after completion see the very values, and the path packs again once complete.
    PathValues edited = path;
    edited.Set(1, -0.0f);
    values[1] = -0.0f;
    EXPECT_EQ(Bits(Held(edited)), Bits(values));
    const float more[] = {0.1f, -7, 12345.6f};
    edited.Append(more, 3);
    values.insert(values.end(), more, more + 3);
    EXPECT_EQ(Bits(Held(edited)), Bits(values));
    edited.Set(1, c.values[1]);
    values[1] = c.values[1];
    edited.ShrinkToFit();
    EXPECT_EQ(BitsInSteps(edited), Bits(values));
    EXPECT_EQ(Bits(Held(path)), Bits(c.values)) << "the copy edited is its own";
    PathValues moved = std::move(edited);
    EXPECT_EQ(BitsInSteps(moved), Bits(values));
    EXPECT_TRUE(edited.empty());
  }
}

}  // namespace
}  // namespace path_values_test
}  // namespace Core
