// Arbitrary bytes as the data of an image XObject that a page draws. From the front of the input:
// the filter (0 JPXDecode, 1 JBIG2Decode, 2 JBIG2Decode with JBIG2Globals, 3 DCTDecode), the
// colour space (DeviceGray, DeviceRGB, DeviceCMYK, none: as the data says, an image mask, an
// Indexed space, an SMask in the same format, a Decode array), a 16-bit width and height chosen by
// PickInt, and for the globals a 16-bit length of the globals' segments, which come first; the
// rest is the image's data.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput in(data, size);
  const int filter = in.Byte() & 3;
  const int space = in.Byte() & 7;
  const std::uint8_t widthSelector = in.Byte();
  const int width = KeloFuzz::PickInt(widthSelector, in.U16() & 0x3FF);
  const std::uint8_t heightSelector = in.Byte();
  const int height = KeloFuzz::PickInt(heightSelector, in.U16() & 0x3FF);
  std::string globals;
  if (filter == 2) {
    const std::size_t length = in.U16();
    const auto rest = in.Rest();
    const std::size_t taken = std::min(length, rest.size());
    globals.assign(reinterpret_cast<const char*>(rest.data()), taken);
    for (std::size_t i = 0; i < taken; ++i) in.Byte();
  }
  const auto rest = in.Rest();
  const std::string image(reinterpret_cast<const char*>(rest.data()), rest.size());

  static const char* const kFilters[] = {"/JPXDecode", "/JBIG2Decode", "/JBIG2Decode", "/DCTDecode"};
  std::string entries = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                        std::to_string(height) + " /Filter " + kFilters[filter];
  const bool jbig2 = filter == 1 || filter == 2;
  switch (space) {
    case 0: entries += " /ColorSpace /DeviceGray"; break;
    case 1: entries += " /ColorSpace /DeviceRGB"; break;
    case 2: entries += " /ColorSpace /DeviceCMYK"; break;
    case 3: break;
    case 4: entries += " /ImageMask true"; break;
    case 5: entries += " /ColorSpace [/Indexed /DeviceRGB 1 <ff000000ff00>]"; break;
    case 6: entries += " /ColorSpace /DeviceGray /SMask 6 0 R"; break;
    default: entries += " /ColorSpace /DeviceRGB /Decode [1 0 1 0 1 0]"; break;
  }
  if (jbig2 || space == 4)
    entries += " /BitsPerComponent 1";
  else if (filter == 3)
    entries += " /BitsPerComponent 8";
  if (filter == 2) entries += " /DecodeParms << /JBIG2Globals 7 0 R >>";

  const std::vector<KeloFuzz::FuzzObject> objects = {
      {entries, image},  // 5
      {"/Type /XObject /Subtype /Image /ColorSpace /DeviceGray /Width " + std::to_string(width) + " /Height " +
           std::to_string(height) + " /Filter " + kFilters[filter] + (jbig2 ? " /BitsPerComponent 1" : ""),
       image},  // 6: the same data as a soft mask
      {"", globals},  // 7
  };
  const std::string file = KeloFuzz::OnePageFile(
      "/XObject << /Im1 5 0 R >>", "q 150 0 0 150 25 25 cm /Im1 Do Q q 20 0 0 -20 5 195 cm /Im1 Do Q", objects);
  KeloFuzz::WithDocument(file.data(), file.size(),
                         [](Core::Document& document) { KeloFuzz::DrawFirstPage(document, 72, false); });
  return 0;
}
