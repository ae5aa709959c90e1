// JPEG 2000 decoding of arbitrary data.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "core/codecs/jpx/jpx_codec.h"
#include "fuzz/fuzz_input.h"

// Hands the whole input to the decoder and aborts if the output passes the ceiling, or if a
// successful decode's size disagrees with the dimensions it reported.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Core::JPXImageInfo info;
  const Core::CodecResult result = Core::DecodeJPX(std::span(data, size), KeloFuzz::kCodecCeiling, &info);
  // Each factor is widened before multiplying, as 50000 x 50000 already overflows a 32-bit int.
  // One byte per component: 20x10x3 expects 600.
  const std::size_t expected = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) *
                               static_cast<std::size_t>(info.components);
  // A failed decode is held to the ceiling alone; its size need not match info.
  if (result.data.size() > KeloFuzz::kCodecCeiling || (result.ok && result.data.size() != expected)) {
    std::fprintf(stderr, "JPX output of %zu bytes for %dx%dx%d\n", result.data.size(), info.width, info.height,
                 info.components);
    std::abort();
  }
  return 0;
}
