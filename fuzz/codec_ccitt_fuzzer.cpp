// CCITT fax decoding. Input: K (a signed byte), a byte of flags (EndOfLine, EncodedByteAlign,
// EndOfBlock, BlackIs1 from bit 0 up), Columns and Rows (each a selector byte and a 16-bit
// value, see PickInt), then the coded data. Whole rows come out, never more than Rows of them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/codecs/fax/ccitt_fax_decoder.h"
#include "fuzz/fuzz_input.h"

namespace {

void Fail(const char* what, std::size_t size) {
  std::fprintf(stderr, "%s (%zu bytes)\n", what, size);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  Core::CCITTFaxParams params;
  params.k = static_cast<std::int8_t>(in.Byte());
  const std::uint8_t flags = in.Byte();
  params.endOfLine = (flags & 1) != 0;
  params.encodedByteAlign = (flags & 2) != 0;
  params.endOfBlock = (flags & 4) != 0;
  params.blackIs1 = (flags & 8) != 0;
  const std::uint8_t columns = in.Byte();
  params.columns = KeloFuzz::PickInt(columns, in.U16());
  const std::uint8_t rows = in.Byte();
  params.rows = KeloFuzz::PickInt(rows, in.U16());

  const Core::CCITTFaxDecoder decoder(params);
  const Core::CodecResult result = decoder.Decode(in.Rest(), KeloFuzz::kCodecCeiling);
  const std::size_t got = result.data.size();
  if (got > KeloFuzz::kCodecCeiling) Fail("CCITT output passed its bound", got);
  if (!result.ok) return 0;
  const std::size_t row = decoder.BytesPerRow();
  if (row == 0 || got % row != 0) Fail("CCITT output is not whole rows", got);
  if (params.rows > 0 && got / row > static_cast<std::size_t>(params.rows)) Fail("CCITT output passed Rows", got);
  return 0;
}
