// LZW decoding with EarlyChange and the predictor stage. Input: a byte choosing EarlyChange,
// the predictor parameters (see TakePredictorParams), then the LZW data.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/codecs/lzw/lzw_filter.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const std::uint8_t early = in.Byte();
  const int earlyChange = early < 0xF0 ? early & 1 : KeloFuzz::PickInt(early, early);
  const KeloFuzz::PredictorParams p = KeloFuzz::TakePredictorParams(in);
  Core::CLZW_Filter filter(p.predictor, p.columns, p.colors, p.bitsPerComponent, earlyChange);
  const Core::CodecResult result = filter.Decode(in.Rest(), KeloFuzz::kCodecCeiling);
  if (result.data.size() > KeloFuzz::kCodecCeiling) {
    std::fprintf(stderr, "LZW output passed its bound\n");
    std::abort();
  }
  return 0;
}
