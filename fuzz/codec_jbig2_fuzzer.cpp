// JBIG2 decoding of arbitrary segment data: the JBIG2Globals segments followed by the page's
// segments, as the stream filter joins them before decoding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "core/codecs/jbig2/jbig2_decoder.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Core::CodecResult result = Core::DecodeJBIG2(std::span(data, size), KeloFuzz::kCodecCeiling);
  if (result.data.size() > KeloFuzz::kCodecCeiling) {
    std::fprintf(stderr, "JBIG2 output passed its bound\n");
    std::abort();
  }
  return 0;
}
