// The form-field record that Paste reads from the clipboard, over arbitrary bytes: another
// program may have put anything under its type. A record that decodes is encoded again, and that
// block must decode to the same record (compared by its encoding, so that NaN sizes compare too).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "main/tools/clipboard/annotation_clipboard_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string block(reinterpret_cast<const char*>(data), size);
  const auto record = Tools::DecodeAnnotationRecord(block);
  if (!record) return 0;
  const std::string encoded = Tools::EncodeAnnotationRecord(*record);
  const auto again = Tools::DecodeAnnotationRecord(encoded);
  if (!again) {
    std::fprintf(stderr, "an encoded record could not be decoded\n");
    std::abort();
  }
  if (Tools::EncodeAnnotationRecord(*again) != encoded) {
    std::fprintf(stderr, "an encoded record decoded to another record\n");
    std::abort();
  }
  return 0;
}
