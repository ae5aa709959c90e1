#include "core/codecs/predictor/predictor_filter.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace predictor_filter_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Delivers fixed raw bytes through the predictor stage.
class RawSource : public Core::CPredictor_Filter {
 public:
  RawSource(Bytes raw, int predictor, int columns, int colors, int bits)
      : CPredictor_Filter(predictor, columns, colors, bits), raw_(std::move(raw)) {}

  Bytes All(std::size_t limit = SIZE_MAX) {
    bool limited = false;
    Bytes out = ReadAll(limit, limited);
    limitReached = limited;
    return out;
  }
  bool limitReached = false;

 protected:
  int NextRawByte() override { return position_ < raw_.size() ? raw_[position_++] : -1; }

 private:
  Bytes raw_;
  std::size_t position_ = 0;
};

TEST(PredictorFilter, PngFiltersChangeFromRowToRow) {
  // Two colours of 8 bits, 2 columns: 4 bytes per row, 2 bytes per pixel.
  const Bytes raw = {
      0, 10, 20, 30,  40,  // None
      1, 1,  2,  3,   4,  // Sub: 1 2 4 6
      2, 1,  1,  1,   1,  // Up: 2 3 5 7
      3, 2,  2,  2,   2,  // Average: 2+(2+0)/2=3, 2+(3+0)/2=3, 2+(5+3)/2=6, 2+(7+3)/2=7
      4, 1,  0,  255, 1,  // Paeth: 4 3 5 8
      7, 9,  9,  9,   9,  // unknown filter type: the row as it stands
  };
  RawSource filter(raw, 15, 2, 2, 8);
  const Bytes expected = {10, 20, 30, 40, 1, 2, 4, 6, 2, 3, 5, 7, 3, 3, 6, 7, 4, 3, 5, 8, 9, 9, 9, 9};
  EXPECT_EQ(filter.All(), expected);
}

TEST(PredictorFilter, TiffPredictorAddsSamplesOfTheSameColour) {
  struct Case {
    const char* name;
    int colors, bits, columns;
    Bytes raw, expected;
  };
  const Case cases[] = {
      {"8 bits, 3 colours", 3, 8, 2, {10, 20, 30, 1, 2, 3}, {10, 20, 30, 11, 22, 33}},
      // One bit: each bit is the running exclusive-or of its row.
      {"1 bit", 1, 1, 12, {0b10010000, 0b01010000}, {0b11100000, 0b01100000}},
      {"16 bits", 1, 16, 2, {0xFF, 0xFF, 0x00, 0x02}, {0xFF, 0xFF, 0x00, 0x01}},  // modulo 65536
      {"4 bits, 2 colours", 2, 4, 2, {0x12, 0x34}, {0x12, 0x46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawSource filter(c.raw, 2, c.columns, c.colors, c.bits);
    EXPECT_EQ(filter.All(), c.expected);
  }
}

TEST(PredictorFilter, InvalidParametersTurnPredictionOff) {
  const Bytes raw = {2, 1, 1, 1};
  for (auto [predictor, columns, colors, bits] :
       {std::tuple{12, 0, 1, 8}, std::tuple{12, 1, 0, 8}, std::tuple{12, 1, 1, 0}, std::tuple{12, 1 << 30, 8, 8},
        std::tuple{1, 4, 1, 8}}) {
    RawSource filter(raw, predictor, columns, colors, bits);
    EXPECT_FALSE(filter.HasPredictor());
    EXPECT_EQ(filter.All(), raw);
  }
  // Predictor values 3 to 9 deliver the rows unchanged.
  RawSource five(raw, 5, 2, 1, 8);
  EXPECT_TRUE(five.HasPredictor());
  EXPECT_EQ(five.All(), raw);
}

TEST(PredictorFilter, RowCutShortKeepsThePreviousRowsTail) {
  RawSource filter({2, 1, 2, 3, 2, 1}, 12, 3, 1, 8);  // Up; the second row has one byte
  EXPECT_EQ(filter.All(), (Bytes{1, 2, 3, 2, 2, 3}));
  RawSource tagOnly({2, 1, 2, 3, 2}, 12, 3, 1, 8);  // only the filter byte of a second row
  EXPECT_EQ(tagOnly.All(), (Bytes{1, 2, 3}));
}

TEST(PredictorFilter, DataShorterThanTheDeclaredRowIsNotPaddedOut) {
  // Rows of a quarter gigabyte declared, two bytes present: two bytes come out, and the row
  // buffers grow only with the data.
  RawSource wide({2, 5, 6}, 12, INT_MAX / 8 - 1, 1, 8);
  EXPECT_EQ(wide.All(), (Bytes{5, 6}));
  RawSource tiff({5, 1, 1}, 2, INT_MAX / 8 - 1, 1, 8);
  EXPECT_EQ(tiff.All(), (Bytes{5, 6, 7}));
}

TEST(PredictorFilter, OutputStopsAtTheLimit) {
  Bytes raw;
  for (int row = 0; row < 100; ++row) raw.insert(raw.end(), {2, 0, 0, 0, 0});
  RawSource filter(raw, 12, 4, 1, 8);
  EXPECT_EQ(filter.All(10).size(), 10u);
  EXPECT_TRUE(filter.limitReached);
  // A huge Columns value with a small limit keeps the row buffer small.
  RawSource wide({0, 1, 2, 3}, 10, 1 << 26, 1, 8);
  EXPECT_EQ(wide.All(2), (Bytes{1, 2}));
  EXPECT_TRUE(wide.limitReached);
}

}  // namespace
}  // namespace predictor_filter_test
