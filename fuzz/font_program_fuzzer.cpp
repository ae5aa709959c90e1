// Arbitrary bytes as the embedded program of a font that a page shows text in, drawn and its text
// extracted. The first byte picks the kind of program and how the font refers to it:
//   0 Type 1 (FontFile; a 16-bit length of its clear-text part follows), 1 CFF under a simple font (FontFile3 /Type1C),
//   2 TrueType (FontFile2), 3 OpenType under a simple font, 4 CFF CID-keyed (FontFile3 /CIDFontType0C) under a Type 0
//   font, 5 TrueType under a Type 0 font (CIDFontType2), 6 OpenType under a Type 0 font;
// the rest is the program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

namespace {

std::string SimpleFont(const std::string& subtype) {
  return "<< /Type /Font /Subtype /" + subtype +
         " /BaseFont /Fuzzed /FirstChar 32 /LastChar 126 /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>";
}

std::string Descriptor(const std::string& fileKey) {
  return "<< /Type /FontDescriptor /FontName /Fuzzed /Flags 32 /FontBBox [0 -200 1000 900] /ItalicAngle 0 "
         "/Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /" +
         fileKey + " 7 0 R >>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const int kind = in.Byte() % 7;
  // A Type 1 program's clear-text part: its length comes next.
  const std::uint16_t length1 = kind == 0 ? in.U16() : 0;
  const auto rest = in.Rest();
  const std::string program(reinterpret_cast<const char*>(rest.data()), rest.size());

  std::string font;
  std::string fileKey = "FontFile";
  std::string fileEntries;
  std::string content = "BT /F1 24 Tf 10 150 Td (Hello, AZaz09!) Tj 0 -40 Td [(W) 120 (ord)] TJ ET";
  switch (kind) {
    case 0:
      fileEntries = "/Length1 " + std::to_string(length1) + " /Length2 " +
                    std::to_string(program.size() > length1 ? program.size() - length1 : 0) + " /Length3 0";
      font = SimpleFont("Type1");
      break;
    case 1:
      fileKey = "FontFile3";
      fileEntries = "/Subtype /Type1C";
      font = SimpleFont("Type1");
      break;
    case 2:
      fileKey = "FontFile2";
      fileEntries = "/Length1 " + std::to_string(program.size());
      font = SimpleFont("TrueType");
      break;
    case 3:
      fileKey = "FontFile3";
      fileEntries = "/Subtype /OpenType";
      font = SimpleFont("TrueType");
      break;
    default: {
      fileKey = kind == 5 ? "FontFile2" : "FontFile3";
      fileEntries = kind == 4 ? "/Subtype /CIDFontType0C" : kind == 6 ? "/Subtype /OpenType" : "";
      font = "<< /Type /Font /Subtype /Type0 /BaseFont /Fuzzed /Encoding /Identity-H /DescendantFonts [8 0 R] >>";
      content = "BT /F1 24 Tf 10 150 Td <0001000200030041004200ff0100ffff> Tj ET";
      break;
    }
  }
  std::vector<KeloFuzz::FuzzObject> objects = {
      {font},  // 5
      {Descriptor(fileKey)},  // 6
      {fileEntries, program},  // 7
  };
  if (kind >= 4) {
    const std::string subtype = kind == 4 ? "CIDFontType0" : "CIDFontType2";
    objects.push_back({"<< /Type /Font /Subtype /" + subtype +
                       " /BaseFont /Fuzzed /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                       "/FontDescriptor 6 0 R /DW 1000 /W [1 [500 600] 65 66 700] >>"});  // 8
  }
  const std::string file = KeloFuzz::OnePageFile("/Font << /F1 5 0 R >>", content, objects);
  KeloFuzz::WithDocument(file.data(), file.size(), [](Core::Document& document) {
    KeloFuzz::DrawFirstPage(document, 72, false);
    KeloFuzz::ExtractFirstPageText(document);
  });
  return 0;
}
