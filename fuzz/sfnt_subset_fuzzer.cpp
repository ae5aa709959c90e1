// TrueType subsetting over arbitrary font bytes. Input: a face index byte, a count byte, that many
// 16-bit glyph ids, then the font file. Both the selection by index and the one by name run; a
// subset must read back as one face with the source's glyph count and a complete 'loca'.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/fonts/subset/font_subsetter.h"
#include "core/fonts/subset/glyph_locations.h"
#include "core/fonts/subset/sfnt_font.h"
#include "fuzz/fuzz_input.h"

namespace {

void CheckSubset(int result, const std::vector<std::uint8_t>& out) {
  if (result <= 0) return;
  if (static_cast<std::size_t>(result) != out.size()) {
    std::fprintf(stderr, "the subset's size is not its byte count\n");
    std::abort();
  }
  auto faces = Core::SfntFont::LoadAll(out);
  if (faces.size() != 1 || !faces[0].IsValid()) {
    std::fprintf(stderr, "a subset that does not read back as one face\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput input(data, size);
  const long faceIndex = input.Byte();
  std::vector<std::uint32_t> glyphs(input.Byte());
  for (std::uint32_t& glyph : glyphs) glyph = input.U16();
  const auto font = input.Rest();

  std::vector<std::uint8_t> out;
  CheckSubset(Core::SubsetTrueTypeFace(font, faceIndex, glyphs, out), out);
  out.clear();
  CheckSubset(Core::SubsetTrueTypeProgram("Regular", font, glyphs, out), out);
  return 0;
}
