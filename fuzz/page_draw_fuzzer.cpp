// A whole document opened from arbitrary bytes and its page 1 drawn at a low resolution with
// its annotations, as a preview draws it: content, resources, fonts, images, shadings, patterns,
// groups and the annotations' appearances.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::WithDocument(data, size, [](Core::Document& document) { KeloFuzz::DrawFirstPage(document, 36, true); });
  return 0;
}
