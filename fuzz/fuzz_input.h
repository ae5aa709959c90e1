#pragma once
// Splits a fuzz input into parameters and data: parameters are taken from the front, whatever is
// left is the data. An input that runs out reads zeros, so every input is usable.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KeloFuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data, size) {}

  std::uint8_t Byte() {
    if (data_.empty()) return 0;
    const std::uint8_t value = data_.front();
    data_ = data_.subspan(1);
    return value;
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() << 8 | Byte()); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) << 16 | U16(); }
  bool Bool() { return (Byte() & 1) != 0; }

  // The bytes up to the first `separator` (consumed, not returned), or all that is left.
  std::string_view Until(std::uint8_t separator) {
    std::size_t length = 0;
    while (length < data_.size() && data_[length] != separator) ++length;
    const std::string_view text(reinterpret_cast<const char*>(data_.data()), length);
    data_ = data_.subspan(length < data_.size() ? length + 1 : length);
    return text;
  }

  std::span<const std::uint8_t> Rest() const { return data_; }

 private:
  std::span<const std::uint8_t> data_;
};

// An int parameter that reaches the values that matter to a decoder: small ones most of the
// time, then 0, negative and very large ones.
inline int PickInt(std::uint8_t selector, std::uint16_t small) {
  switch (selector & 7) {
    case 0: return 0;
    case 1: return -1 - small;
    case 2: return 0x7FFFFFFF - (small & 0xFF);
    case 3: return 0x10000 + small;
    default: return small;
  }
}

// The predictor parameters of Flate and LZW data (Predictor, Columns, Colors,
// BitsPerComponent), four bytes and a 16-bit value from the front of the input.
struct PredictorParams {
  int predictor = 1;
  int columns = 1;
  int colors = 1;
  int bitsPerComponent = 8;
};

inline PredictorParams TakePredictorParams(FuzzInput& in) {
  static constexpr int kPredictors[] = {1, 2, 10, 11, 12, 13, 14, 15};
  static constexpr int kBits[] = {1, 2, 4, 8, 16, 8, 0, 3};
  PredictorParams params;
  const std::uint8_t predictor = in.Byte();
  params.predictor = predictor & 0x80 ? static_cast<std::int8_t>(predictor << 1) : kPredictors[predictor & 7];
  const std::uint8_t columns = in.Byte();
  params.columns = PickInt(columns, in.U16());
  const std::uint8_t colors = in.Byte();
  params.colors = PickInt(colors, colors >> 3);
  params.bitsPerComponent = kBits[in.Byte() & 7];
  return params;
}

// The bound of each decoder's output in the codec targets: well below the normal ceiling, so
// that inputs that reach it are quick; the bound is checked the same way whatever its value.
inline constexpr std::size_t kCodecCeiling = std::size_t{64} << 20;

}  // namespace KeloFuzz
