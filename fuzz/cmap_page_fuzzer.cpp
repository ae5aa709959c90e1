// Arbitrary bytes as a CMap stream on a page: the encoding of a Type 0 font and the ToUnicode
// map of that font and of a simple one, text shown in both, drawn and extracted. The first byte
// (0 to 31) is the length of the string shown, taken from the bytes after it; the rest is the
// CMap.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out = "<";
  for (const unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out + ">";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const std::size_t length = in.Byte() & 31;
  std::string shown;
  for (std::size_t i = 0; i < length; ++i) shown += static_cast<char>(in.Byte());
  const auto rest = in.Rest();
  const std::string cmap(reinterpret_cast<const char*>(rest.data()), rest.size());

  const std::string content = "BT /F1 20 Tf 10 150 Td " + Hex(shown) + " Tj /F2 20 Tf 0 -40 Td " + Hex(shown) +
                              " Tj /F3 20 Tf 0 -40 Td (Abc) Tj ET";
  const std::vector<KeloFuzz::FuzzObject> objects = {
      // 5: the Type 0 font with the CMap as its encoding and its ToUnicode.
      {"<< /Type /Font /Subtype /Type0 /BaseFont /Helvetica /Encoding 8 0 R /ToUnicode 8 0 R "
       "/DescendantFonts [6 0 R] >>"},
      // 6: its descendant, a standard font.
      {"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Helvetica /CIDSystemInfo << /Registry (Adobe) "
       "/Ordering (Identity) /Supplement 0 >> /DW 600 /CIDToGIDMap /Identity >>"},
      // 7: a simple font with the CMap as its ToUnicode.
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 8 0 R >>"},
      // 8: the CMap.
      {"/Type /CMap /CMapName /Fuzzed /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>", cmap},
      // 9: a Type 0 font whose encoding uses the CMap by name.
      {"<< /Type /Font /Subtype /Type0 /BaseFont /Helvetica /Encoding 10 0 R /DescendantFonts [6 0 R] >>"},
      // 10: a CMap that uses the fuzzed one.
      {"/Type /CMap /CMapName /User /UseCMap 8 0 R", "begincmap\nendcmap\n"},
  };
  const std::string file = KeloFuzz::OnePageFile("/Font << /F1 5 0 R /F2 7 0 R /F3 9 0 R >>", content, objects);
  KeloFuzz::WithDocument(file.data(), file.size(), [](Core::Document& document) {
    KeloFuzz::DrawFirstPage(document, 72, false);
    KeloFuzz::ExtractFirstPageText(document);
  });
  return 0;
}
