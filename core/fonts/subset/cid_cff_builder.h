#pragma once
// A CID-keyed CFF program (FontFile3 /CIDFontType0C) drawn from the outlines of a scalable face,
// TrueType, Type 1 or CFF alike: the kept glyphs, each under its own glyph index as its CID, so
// the codes of an Identity-H font made for the face stay valid. One font DICT, no hints, no
// subroutines; .notdef is always CID 0.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Core {

class FreeTypeFace;

class CidCffBuilder {
 public:
  // The program of the glyphs (glyph 0 added; indices the face lacks left out), or empty when the
  // face has no glyphs. Locks the face while reading it.
  static std::vector<std::uint8_t> Build(FreeTypeFace& face, const std::string& fontName,
                                         const std::set<std::uint32_t>& glyphs);

  // An INDEX of the items: count, offset size, offsets from 1, data.
  static std::vector<std::uint8_t> MakeIndex(const std::vector<std::vector<std::uint8_t>>& items);
};

}  // namespace Core
