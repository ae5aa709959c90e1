// The CMap lexer and parser over arbitrary bytes, read both from memory and in chunks, then every
// lookup of the CMap built. Splitting must give back the bytes it was given.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/fonts/cmaps/font_cmap.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/syntax/memory_input_buffer.h"

namespace {

using namespace Core;

void Lookups(const FontCMap& cmap, std::string_view data) {
  const std::string_view text = data.substr(0, 256);
  std::string joined;
  for (const CMapCode& code : cmap.SplitCodes(text)) {
    if (code.bytes.empty()) {
      std::fprintf(stderr, "SplitCodes gave an empty code\n");
      std::abort();
    }
    joined += code.bytes;
  }
  const std::size_t expected = cmap.IsIdentity() ? text.size() - text.size() % 2 : text.size();
  if (joined != text.substr(0, expected)) {
    std::fprintf(stderr, "SplitCodes did not give back its bytes\n");
    std::abort();
  }
  for (std::size_t i = 0; i + 4 <= text.size() && i < 64; i += 4) {
    const std::string_view code = text.substr(i, 1 + static_cast<unsigned char>(text[i]) % 4);
    cmap.GetUnicode(code);
    const std::uint32_t value = FontCMap::CodeValue(code);
    cmap.GetUnicodeOfValue(value);
    cmap.GetCodeOfCID(static_cast<std::int32_t>(value));
    cmap.GetCodeValueOfUnicode(static_cast<char16_t>(value));
  }
  cmap.GetFirstCode();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  FontCMap chunked;
  MemoryInputBuffer input(data, size);
  const bool chunkedResult = chunked.Parse(input, nullptr, false);
  Lookups(chunked, text);

  PDFObjectStream stream(text);
  stream.SetState(StreamState::Decoded);
  FontCMap fromStream;
  const bool streamResult = fromStream.Load(&stream, nullptr, false);
  Lookups(fromStream, text);
  if (chunkedResult != streamResult) {
    std::fprintf(stderr, "Parse gave %d in chunks and %d from memory\n", chunkedResult, streamResult);
    std::abort();
  }
  return 0;
}
