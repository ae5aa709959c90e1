#pragma once
// The LZW decoder (LZWDecode filter) with the optional predictor stage of its base.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"
#include "core/codecs/predictor/predictor_filter.h"

namespace Core {

class CLZW_Filter : public CPredictor_Filter {
 public:
  CLZW_Filter(int predictor, int columns, int colors, int bitsPerComponent, int earlyChange = 1);

  // Decodes the whole encoded buffer. Fails when a code names no string yet known; the
  // bytes decoded until then are returned either way. Output stops at `maxOutput` bytes.
  CodecResult Decode(std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultDecodeCeiling);

 protected:
  int NextRawByte() override;
  std::size_t ReadRaw(std::uint8_t* out, std::size_t count) override;

 private:
  static constexpr int kClear = 256;
  static constexpr int kEndOfData = 257;
  static constexpr int kFirstFree = 258;
  static constexpr int kTableSize = 4097;

  struct Entry {
    std::int32_t length = 0;
    std::int32_t prefix = 0;
    std::uint8_t last = 0;
  };

  void ResetTable();
  int ReadCode();
  // Decodes codes until the current string has bytes to deliver; false at the end.
  bool NextString();

  int earlyChange_;
  bool ended_ = false;
  bool failed_ = false;
  std::uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::array<Entry, kTableSize> table_{};
  int nextCode_ = kFirstFree;
  int codeWidth_ = 9;
  int previousCode_ = -1;
  std::array<std::uint8_t, 4100> string_{};
  int stringLength_ = 0;
  int stringPosition_ = 0;
  bool afterClear_ = true;
  const std::uint8_t* input_ = nullptr;
  std::size_t inputPosition_ = 0;
  std::size_t inputSize_ = 0;
};

}  // namespace Core
