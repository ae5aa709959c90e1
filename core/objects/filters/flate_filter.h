#pragma once
// Flate (zlib) decoding with the optional predictor stage, and the Flate helpers of the
// core: inflating into memory or an output buffer, deflating an input.
// Every filter has its own zlib stream, so threads inflate in parallel without a lock.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/codecs/byte_source.h"
#include "core/codecs/codec_result.h"
#include "core/codecs/predictor/predictor_filter.h"

namespace Core {

class OutputBuffer;

class CFlate_Filter : public CPredictor_Filter {
 public:
  CFlate_Filter(int predictor = 1, int columns = 1, int colors = 1, int bitsPerComponent = 8);
  ~CFlate_Filter() override;

  // Starts a new zlib stream over `source` (borrowed until the next Reset).
  void Reset(IByteSource* source);

  // After the data ran out: what zlib said when the data was damaged, empty otherwise.
  const std::string& DataError() const { return dataError_; }

 protected:
  int NextRawByte() override;
  std::size_t ReadRaw(std::uint8_t* out, std::size_t count) override;

 private:
  static constexpr std::size_t kInputArea = 4096;

  z_stream zs_{};
  bool initialised_ = false;
  bool ended_ = false;
  bool inputEnded_ = false;  // the source gave all it has
  IByteSource* source_ = nullptr;
  std::uint8_t input_[kInputArea];
  std::string dataError_;
};

// Inflates `data` through the filter and its predictor. Damaged or truncated data ends the
// output and keeps what was inflated before; the result fails when nothing was inflated
// from a non-empty input, or when the output would pass `maxOutput` bytes. Empty input gives
// empty output and success. `expected` (at most `maxOutput`) is the size the output should
// reach, an image's for instance: room for it is made at once, so the output is never grown
// and copied on the way.
CodecResult InflateToMemory(CFlate_Filter& filter, std::span<const std::uint8_t> data,
                            std::size_t maxOutput = kDefaultDecodeCeiling, std::size_t expected = 0);

// Inflates everything `input` delivers into `output`; the last partial block stays in the
// buffer for its owner to flush. False when the output would pass `maxOutput` bytes; true
// otherwise, also when nothing was inflated.
bool InflateToBuffer(CFlate_Filter& filter, IByteSource& input, OutputBuffer& output,
                     std::size_t maxOutput = kDefaultDecodeCeiling);

// Deflates (at kFlateLevel) everything `input` still delivers into `output`. False only when zlib
// cannot start.
bool DeflateBuffer(IByteSource& input, OutputBuffer& output);

}  // namespace Core
