// The form-data reader over arbitrary bytes; a document it reads is written and read again, and
// must come back with the same fields and values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/forms/exchange/fdf_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto document = Core::FdfDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  const auto again = Core::FdfDocument::Parse(document->Serialize());
  if (!again) {
    std::fprintf(stderr, "a written document could not be read back\n");
    std::abort();
  }
  const auto& before = document->GetFields();
  const auto& after = again->GetFields();
  bool same = before.size() == after.size();
  for (std::size_t i = 0; same && i < before.size(); ++i)
    same = before[i].name == after[i].name && before[i].value == after[i].value;
  if (!same) {
    std::fprintf(stderr, "a written document read back with other fields\n");
    std::abort();
  }
  return 0;
}
