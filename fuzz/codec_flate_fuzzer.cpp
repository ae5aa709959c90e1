// Flate decoding with the predictor stage. Input: the predictor parameters (see
// TakePredictorParams), then the zlib data. The data is inflated into memory and through an
// output buffer (both must agree), and compressed and inflated again (it must come back).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/codecs/byte_source.h"
#include "core/codecs/flate/flate_encode.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/filters/flate_filter.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace Core;

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const KeloFuzz::PredictorParams p = KeloFuzz::TakePredictorParams(in);
  const auto compressed = in.Rest();

  CFlate_Filter filter(p.predictor, p.columns, p.colors, p.bitsPerComponent);
  const CodecResult inMemory = InflateToMemory(filter, compressed, KeloFuzz::kCodecCeiling);
  if (inMemory.data.size() > KeloFuzz::kCodecCeiling) Fail("InflateToMemory passed its bound");

  CFlate_Filter again(p.predictor, p.columns, p.colors, p.bitsPerComponent);
  MemoryByteSource source(compressed);
  CMemory_Output_Buffer out;
  const bool withinLimit = InflateToBuffer(again, source, out, KeloFuzz::kCodecCeiling);
  const std::string buffered = out.GetString();
  if (buffered.size() > KeloFuzz::kCodecCeiling) Fail("InflateToBuffer passed its bound");
  if (inMemory.ok && withinLimit && std::string(inMemory.data.begin(), inMemory.data.end()) != buffered) {
    Fail("InflateToMemory and InflateToBuffer disagree");
  }

  if (!compressed.empty()) {
    const CodecResult packed = FlateEncode(compressed);
    if (!packed.ok) Fail("FlateEncode failed");
    CFlate_Filter plain;
    const CodecResult unpacked = InflateToMemory(plain, packed.data);
    if (!unpacked.ok || unpacked.data != std::vector<std::uint8_t>(compressed.begin(), compressed.end())) {
      Fail("compressed data does not inflate back");
    }
  }
  return 0;
}
