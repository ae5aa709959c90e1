#include "core/codecs/lzw/lzw_filter.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "testing/test_bytes.h"

namespace lzw_filter_test {
namespace {

using KeloTest::Bytes;

// A plain LZW encoder for the tests: codes written most significant bit first, the code
// width following the decoder's table as EarlyChange says.
class Encoder {
 public:
  explicit Encoder(int earlyChange, bool clearFirst = true) : earlyChange_(earlyChange) {
    if (clearFirst) Emit(256);
  }

  Bytes Encode(const Bytes& data) {
    std::map<std::string, int> table;
    auto reset = [&] {
      table.clear();
      for (int i = 0; i < 256; ++i) table[std::string(1, static_cast<char>(i))] = i;
      nextCode_ = 258;
    };
    reset();
    std::string w;
    for (std::uint8_t c : data) {
      std::string wc = w + static_cast<char>(c);
      if (table.count(wc)) {
        w = wc;
        continue;
      }
      Emit(table[w]);
      table[wc] = nextCode_++;
      w = std::string(1, static_cast<char>(c));
      if (nextCode_ == 4094) {
        Emit(256);
        reset();
      }
    }
    if (!w.empty()) Emit(table[w]);
    Emit(257);
    if (bitCount_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_ << (8 - bitCount_)));
    return out_;
  }

  // Raw codes at the current width, for hand-made streams.
  void Emit(int code) {
    bits_ = (bits_ << width_) | static_cast<std::uint32_t>(code);
    bitCount_ += width_;
    while (bitCount_ >= 8) {
      bitCount_ -= 8;
      out_.push_back(static_cast<std::uint8_t>(bits_ >> bitCount_));
    }
    if (code == 256) {
      width_ = 9;
      decoderNext_ = 258;
      afterClear_ = true;
      return;
    }
    if (!afterClear_) {
      ++decoderNext_;
      const int reach = decoderNext_ + earlyChange_;
      if (reach == 512) width_ = 10;
      if (reach == 1024) width_ = 11;
      if (reach == 2048) width_ = 12;
    }
    afterClear_ = false;
  }

  Bytes Finish() {
    if (bitCount_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_ << (8 - bitCount_)));
    bitCount_ = 0;
    return out_;
  }

 private:
  int earlyChange_;
  int width_ = 9;
  int decoderNext_ = 258;
  bool afterClear_ = true;
  int nextCode_ = 258;
  std::uint32_t bits_ = 0;
  int bitCount_ = 0;
  Bytes out_;
};

Core::CodecResult Decode(const Bytes& encoded, int earlyChange = 1, std::size_t limit = Core::kDefaultDecodeCeiling) {
  Core::CLZW_Filter filter(1, 1, 1, 8, earlyChange);
  return filter.Decode(encoded, limit);
}

TEST(LZWFilter, RoundTripsRandomDataWithBothEarlyChanges) {
  const Bytes data = KeloTest::RandomBytes(200000, 8, 6);  // a small alphabet grows long strings
  for (int early : {0, 1}) {
    SCOPED_TRACE(early);
    const auto result = Decode(Encoder(early).Encode(data), early);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.data, data);
  }
}

TEST(LZWFilter, EarlyChangeZeroWidensOneCodeLater) {
  // Enough distinct pairs to pass 511 table entries: the switch to 10-bit codes matters.
  const Bytes data = KeloTest::RandomBytes(3000, 3);
  const Bytes late = Encoder(0).Encode(data);
  EXPECT_EQ(Decode(late, 0).data, data);
  EXPECT_NE(Decode(late, 1).data, data);
  EXPECT_NE(Decode(Encoder(1).Encode(data), 0).data, data);
}

TEST(LZWFilter, EarlyChangeOtherThanZeroMeansOne) {
  const Bytes data = KeloTest::RandomBytes(3000, 3);
  const Bytes early = Encoder(1).Encode(data);
  for (int value : {2, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Decode(early, value).data, data);
  }
}

TEST(LZWFilter, UnknownCodeFailsKeepingTheBytesBefore) {
  Encoder encoder(1);
  encoder.Emit('A');
  encoder.Emit('B');
  encoder.Emit(300);  // the next free code is 259
  const auto result = Decode(encoder.Finish());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.data, (Bytes{'A', 'B'}));
  // Right after a clear no string code is known yet.
  Encoder afterClear(1);
  afterClear.Emit(258);
  EXPECT_FALSE(Decode(afterClear.Finish()).ok);
}

TEST(LZWFilter, KwKwKCodeAndMissingEndCode) {
  Encoder encoder(1);
  encoder.Emit('x');
  encoder.Emit(258);  // the previous string plus its own first byte
  encoder.Emit(259);
  const auto result = Decode(encoder.Finish());  // no end-of-data code: ends normally
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.data, (Bytes{'x', 'x', 'x', 'x', 'x', 'x'}));
}

TEST(LZWFilter, RunawayOutputStopsAtTheLimit) {
  // A bomb of zeros built code by code, as an encoder would write 10 MiB of them: each code names
  // the string being defined right then, one zero longer than the last, until the table is full
  // and cleared.
  Encoder encoder(1);
  std::size_t size = 0;
  while (size < (10u << 20)) {
    encoder.Emit(0);
    size += 1;
    for (int code = 258; code < 4094; ++code) {
      encoder.Emit(code);
      size += static_cast<std::size_t>(code - 256);
    }
    encoder.Emit(256);
  }
  encoder.Emit(257);
  const Bytes bomb = encoder.Finish();
  ASSERT_LT(bomb.size(), 64u << 10);
  const auto whole = Decode(bomb, 1, size);
  ASSERT_TRUE(whole.ok) << whole.error;
  EXPECT_EQ(whole.data, Bytes(size, 0));

  const auto result = Decode(bomb, 1, 1 << 20);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.limitReached);
  EXPECT_EQ(result.data.size(), 1u << 20);
}

}  // namespace
}  // namespace lzw_filter_test
