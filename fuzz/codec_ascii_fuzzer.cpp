// ASCII85, ASCII hex and run-length decoding. Input: a byte choosing the filter (its value
// modulo 3), then the data. The data is decoded, and also encoded and decoded again (it must
// come back).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/hex_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace Core;

using Decoder = CodecResult (*)(std::span<const std::uint8_t>, std::size_t);
using Encoder = CodecResult (*)(std::span<const std::uint8_t>);

struct Filter {
  const char* name;
  Decoder decode;
  Encoder encode;
};

const Filter kFilters[] = {
    {"ASCII85", &DecodeASCII85, &EncodeASCII85},
    {"ASCII hex", &HexDecode, &HexEncode},
    {"run-length", &DecodeRunLength, &EncodeRunLength},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const Filter& filter = kFilters[in.Byte() % 3];
  const auto bytes = in.Rest();
  const CodecResult decoded = filter.decode(bytes, KeloFuzz::kCodecCeiling);
  if (decoded.data.size() > KeloFuzz::kCodecCeiling) {
    std::fprintf(stderr, "%s output passed its bound\n", filter.name);
    std::abort();
  }
  if (bytes.empty()) return 0;
  const CodecResult encoded = filter.encode(bytes);
  const CodecResult back = encoded.ok ? filter.decode(encoded.data, KeloFuzz::kCodecCeiling) : encoded;
  if (!back.ok || back.data != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {
    std::fprintf(stderr, "%s: encoded data does not decode back (%s)\n", filter.name, back.error.c_str());
    std::abort();
  }
  return 0;
}
