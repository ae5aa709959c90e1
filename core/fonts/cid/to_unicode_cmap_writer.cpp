#include "core/fonts/cid/to_unicode_cmap_writer.h"

namespace Core {

namespace {

constexpr std::size_t kBlock = 100;

void AppendHex4(std::string& out, std::uint16_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '<';
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
  out += '>';
}

void FlushBlock(std::string& out, std::string& block, std::size_t& count) {
  if (count == 0) return;
  out += std::to_string(count) + " beginbfchar\n";
  out += block;
  out += "endbfchar\n";
  block.clear();
  count = 0;
}

}  // namespace

std::string MakeToUnicodeCMap(const std::map<std::uint16_t, std::uint16_t>& glyphMap,
                              const std::set<std::string>& usedCodes) {
  std::string out =
      "/CIDInit/ProcSet findresource begin\n"
      "12 dict begin\n"
      "begincmap\n"
      "/CIDSystemInfo\n"
      "<< /Registry (Adobe)/Ordering (UCS)/Supplement 0 >> def\n"
      "/CMapName/Adobe-Identity-UCS def\n"
      "/CMapType 2 def\n"
      "1 begincodespacerange\n"
      "<0000><FFFF>\n"
      "endcodespacerange\n";
  std::string block;
  std::size_t count = 0;
  std::string code(2, '\0');
  for (const auto& [glyph, unicode] : glyphMap) {
    code[0] = static_cast<char>(glyph >> 8);
    code[1] = static_cast<char>(glyph & 0xFF);
    if (!usedCodes.contains(code)) continue;
    AppendHex4(block, glyph);
    AppendHex4(block, unicode);
    block += '\n';
    if (++count == kBlock) FlushBlock(out, block, count);
  }
  FlushBlock(out, block, count);
  out += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  return out;
}

}  // namespace Core
