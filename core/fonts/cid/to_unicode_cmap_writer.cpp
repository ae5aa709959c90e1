/*
 * Builds the text of a CMap from two-byte codes to Unicode. After a fixed header it walks the
 * glyph map in ascending order and writes a line for a glyph only if its code, high byte first, is
 * among the used ones. Lines gather in a block beside their count, because a bfchar section states
 * its number of entries ahead of them. A full block is flushed inside the loop, and the rest after
 * it.
 */
#include "core/fonts/cid/to_unicode_cmap_writer.h"

namespace Core {

namespace {

constexpr std::size_t kBlock = 100;

void AppendDigits(std::string& out, std::uint16_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

void AppendHex4(std::string& out, std::uint16_t value) {
  out += '<';
  AppendDigits(out, value);
  out += '>';
}

// The character in UTF-16BE: a surrogate pair beyond U+FFFF.
void AppendUtf16(std::string& out, char32_t character) {
  if (character <= 0xFFFF) return AppendHex4(out, static_cast<std::uint16_t>(character));
  // For U+1F600 the offset is 0xF600: its upper bits, 0x3D, give D83D, and its lower ten, 0x200,
  // give DE00.
  const char32_t offset = character - 0x10000;
  out += '<';
  AppendDigits(out, static_cast<std::uint16_t>(0xD800 + (offset >> 10)));
  AppendDigits(out, static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)));
  out += '>';
}

void FlushBlock(std::string& out, std::string& block, std::size_t& count) {
  // An empty block writes nothing, so no section with zero entries appears when no code matches or
  // the last block was just flushed.
  if (count == 0) return;
  out += std::to_string(count) + " beginbfchar\n";
  out += block;
  out += "endbfchar\n";
  block.clear();
  count = 0;
}

}  // namespace

std::string MakeToUnicodeCMap(const std::map<std::uint16_t, char32_t>& glyphMap,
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
    AppendUtf16(block, unicode);
    block += '\n';
    if (++count == kBlock) FlushBlock(out, block, count);
  }
  FlushBlock(out, block, count);
  out += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  return out;
}

}  // namespace Core
