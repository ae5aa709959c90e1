#pragma once
// A sampled function (type 0): a table of samples on a grid over the inputs, interpolated
// multilinearly. The table is checked against the grid when loaded, so evaluation never reads
// past it.

#include <cstdint>
#include <vector>

#include "core/content/functions/function.h"

namespace Core {

class FunctionSampled : public Function {
 public:
  // Inputs beyond this many would cost 2^m sample reads per output.
  static constexpr std::int32_t kMaxInputs = 16;

  FunctionSampled() : Function(kSampled) {}

  // Reads the table and its entries. Raises "Error while loading function" when Size or
  // BitsPerSample is absent or unusable, Encode or Decode is too short, or the table is shorter
  // than its grid.
  void Load(PDFObjectStream& stream, IObjectSource* file);

  std::vector<float> Evaluate(const std::vector<float>& inputs) const override;
  std::unique_ptr<PDFObjectReference> Save(IObjectStore& file) const override;

  const std::vector<std::int32_t>& GetSize() const { return size_; }
  std::int32_t GetBitsPerSample() const { return bitsPerSample_; }
  std::int32_t GetOrder() const { return order_; }

 private:
  std::uint32_t ReadSample(std::uint64_t index) const;

  std::vector<std::int32_t> size_;
  std::int32_t bitsPerSample_ = -1;
  std::int32_t order_ = 1;
  std::vector<float> encode_;
  std::vector<float> decode_;
  std::vector<std::uint8_t> samples_;
  std::uint64_t usedBytes_ = 0;  // bytes of the table the grid addresses
};

}  // namespace Core
