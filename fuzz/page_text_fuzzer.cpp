// A whole document opened from arbitrary bytes and the text of its page 1 extracted: the content
// parsed, its phrases grouped as the text tools group them, every character mapped to text
// through its font's encoding and ToUnicode map.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::WithDocument(data, size, [](Core::Document& document) { KeloFuzz::ExtractFirstPageText(document); });
  return 0;
}
