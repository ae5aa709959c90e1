/*
 * Builds a CID-keyed CFF font program from selected glyphs of a FreeType face, using glyph indices
 * as CIDs. Build first turns each outline into a Type 2 charstring while holding the face lock,
 * then works on plain bytes alone. The parts point at each other by absolute offset, so they are
 * sized first, their places are summed up, and the dictionaries are then written again with the
 * real offsets. The order of that sum and the order of the final concatenation must agree.
 */
#include "core/fonts/subset/cid_cff_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/subset/type2_charstring_writer.h"

namespace Core {

namespace {

// DICT operators.
constexpr std::uint8_t kEscape = 12;
constexpr std::uint8_t kFontBBox = 5, kCharset = 15, kCharStrings = 17, kPrivate = 18;
constexpr std::uint8_t kDefaultWidthX = 20, kNominalWidthX = 21;
// These operators are two bytes long in a DICT and must be written with the escape prefix, by
// passing true to PutOperator.
constexpr std::uint8_t kRos = 30, kCidCount = 34, kFdArray = 36, kFdSelect = 37, kFontName = 38;
// The first string id past the standard strings.
constexpr std::int32_t kFirstCustomString = 391;
constexpr std::uint8_t kCharsetArray = 0, kFdSelectRanges = 3;

using Bytes = std::vector<std::uint8_t>;

// Big-endian, as CFF requires; bits above the low 16 are dropped.
void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// A DICT integer in its shortest form.
void PutInteger(Bytes& out, std::int32_t v) {
  // One byte covers the small values: 0 is written as 139.
  if (v >= -107 && v <= 107) {
    out.push_back(static_cast<std::uint8_t>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    // Two bytes, the first carrying the multiple of 256: 500 leaves 392 after subtracting 108,
    // giving 248 and 136.
    out.push_back(static_cast<std::uint8_t>((v - 108) / 256 + 247));
    out.push_back(static_cast<std::uint8_t>((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    // The mirror case for negatives: -500 also leaves 392, giving 252 and 136.
    out.push_back(static_cast<std::uint8_t>((-v - 108) / 256 + 251));
    out.push_back(static_cast<std::uint8_t>((-v - 108) % 256));
  } else if (v >= -32768 && v <= 32767) {
    out.push_back(28);
    PutU16(out, static_cast<std::uint16_t>(v));
  } else {
    out.push_back(29);
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
  }
}

// An offset in the five-byte form, so that a DICT's size does not depend on where things land.
void PutOffset(Bytes& out, std::size_t offset) {
  // 29 introduces a 32-bit integer. An offset of 1000 takes five bytes here, where PutInteger
  // would use two.
  out.push_back(29);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(offset >> shift));
}

void PutOperator(Bytes& out, std::uint8_t op, bool escaped = false) {
  if (escaped) out.push_back(kEscape);
  out.push_back(op);
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct GlyphProgram {
  std::uint32_t cid = 0;
  Bytes charString;
};

// Carries the writer through FreeType's untyped user pointer to the callbacks below.
struct DecomposeTarget {
  Type2CharStringWriter* writer;
};

// Coordinates are passed on in font units, as the writer was given the scale. Returning 0 tells
// FreeType to go on; any other value would stop the decomposition.
int DecomposeMove(const FT_Vector* to, void* user) {
  static_cast<DecomposeTarget*>(user)->writer->MoveTo(static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}

int DecomposeLine(const FT_Vector* to, void* user) {
  static_cast<DecomposeTarget*>(user)->writer->LineTo(static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}

// TrueType outlines use quadratic curves with a single control point, so they go to QuadTo rather
// than CubicTo.
int DecomposeConic(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<DecomposeTarget*>(user)->writer->QuadTo(static_cast<double>(control->x), static_cast<double>(control->y),
                                                      static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}

int DecomposeCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<DecomposeTarget*>(user)->writer->CubicTo(static_cast<double>(c1->x), static_cast<double>(c1->y),
                                                       static_cast<double>(c2->x), static_cast<double>(c2->y),
                                                       static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}

// The glyph's charstring; a glyph that does not load draws nothing and advances nothing.
Bytes CharStringOf(FT_Face face, std::uint32_t glyph, double scale) {
  Type2CharStringWriter writer(scale);
  // Without scaling, FreeType reports the outline and the advance in font units, which is what the
  // scale factor expects.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
    writer.SetAdvance(static_cast<double>(face->glyph->advance.x));
    // A loaded glyph that is not an outline keeps its advance but draws nothing.
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      static const FT_Outline_Funcs kFuncs = {DecomposeMove, DecomposeLine, DecomposeConic, DecomposeCubic, 0, 0};
      DecomposeTarget target{&writer};
      FT_Outline_Decompose(&face->glyph->outline, &kFuncs, &target);
    }
  }
  return writer.Finish();
}

}  // namespace

Bytes CidCffBuilder::MakeIndex(const std::vector<Bytes>& items) {
  // An INDEX is a 16-bit count, an offset size, count + 1 offsets and then the data. An empty one
  // is the two-byte count alone.
  Bytes out;
  PutU16(out, static_cast<std::uint32_t>(items.size()));
  if (items.empty()) return out;
  // Offsets count from 1, so the total starts there and ends up as the largest offset to be
  // stored. The offset size is the fewest bytes that hold it: a total of 255 needs one byte, 256
  // needs two.
  std::size_t total = 1;
  for (const Bytes& item : items) total += item.size();
  std::uint8_t offSize = 1;
  while (offSize < 4 && total >= (std::size_t{1} << (8 * offSize))) ++offSize;
  out.push_back(offSize);
  std::size_t offset = 1;
  const auto putOffset = [&](std::size_t value) {
    for (int byte = offSize - 1; byte >= 0; --byte) out.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
  };
  // Each item's end is the next one's start. Items of 5 and 8 bytes give the offsets 1, 6 and 14.
  putOffset(offset);
  for (const Bytes& item : items) {
    offset += item.size();
    putOffset(offset);
  }
  for (const Bytes& item : items) out.insert(out.end(), item.begin(), item.end());
  return out;
}

Bytes CidCffBuilder::Build(FreeTypeFace& face, const std::string& fontName, const std::set<std::uint32_t>& glyphs) {
  // Held for as long as the FreeType face is used, because loading a glyph overwrites the face's
  // single glyph slot.
  auto lock = face.Lock();
  FT_Face ft = face.GetFace();
  if (!ft || ft->num_glyphs <= 0) return {};
  // Brings font units to 1000 per em: a face with 2048 units gets about 0.488. A face that reports
  // zero units is left unscaled.
  const double scale = ft->units_per_EM != 0 ? 1000.0 / ft->units_per_EM : 1.0;
  std::vector<GlyphProgram> programs;
  // Glyph 0 is always included, since a CFF font must begin with .notdef.
  std::set<std::uint32_t> kept{0};
  // Indices the face does not have are ignored, as are those too large for the charset's 16-bit
  // entries. The set removes duplicates and fixes the ascending order shared by charset and
  // charstrings.
  for (std::uint32_t glyph : glyphs)
    if (glyph < static_cast<std::uint32_t>(ft->num_glyphs) && glyph <= 0xFFFF) kept.insert(glyph);
  for (std::uint32_t glyph : kept) programs.push_back({glyph, CharStringOf(ft, glyph, scale)});
  // Kept CIDs are glyph indices below num_glyphs, so this count lies above each of them.
  const std::int32_t cidCount = static_cast<std::int32_t>(std::max<FT_Long>(ft->num_glyphs, kept.size()));
  const auto inThousandths = [&](FT_Pos value) { return static_cast<std::int32_t>(std::lround(value * scale)); };
  const std::int32_t box[4] = {inThousandths(ft->bbox.xMin), inThousandths(ft->bbox.yMin), inThousandths(ft->bbox.xMax),
                               inThousandths(ft->bbox.yMax)};
  // Everything needed from the face has been copied by now.
  lock.unlock();

  const Bytes name = ToBytes(fontName.empty() ? "Font" : fontName);
  const Bytes strings = MakeIndex({ToBytes("Adobe"), ToBytes("Identity"), name});
  // String ids follow the order of the items in the string INDEX just built, so changing that
  // order means changing these.
  const std::int32_t adobe = kFirstCustomString, identity = kFirstCustomString + 1, fdName = kFirstCustomString + 2;

  // The charset lists each glyph's CID after .notdef; FDSelect puts every glyph in font DICT 0.
  Bytes charset{kCharsetArray};
  // Starts at 1 because the format leaves .notdef implied.
  for (std::size_t i = 1; i < programs.size(); ++i) PutU16(charset, programs[i].cid);
  Bytes fdSelect{kFdSelectRanges};
  // One range from glyph 0 to font DICT 0, closed by the glyph count. Three glyphs give the bytes
  // 3, 0 1, 0 0, 0, 0 3.
  PutU16(fdSelect, 1);
  PutU16(fdSelect, 0);
  fdSelect.push_back(0);
  PutU16(fdSelect, static_cast<std::uint32_t>(programs.size()));
  std::vector<Bytes> charStrings;
  charStrings.reserve(programs.size());
  for (GlyphProgram& program : programs) charStrings.push_back(std::move(program.charString));
  const Bytes charStringIndex = MakeIndex(charStrings);

  Bytes privateDict;
  // A charstring states its width relative to nominalWidthX, so zero makes that number the width
  // itself; one that omits it gets the default, also zero.
  PutInteger(privateDict, 0);
  PutOperator(privateDict, kDefaultWidthX);
  PutInteger(privateDict, 0);
  PutOperator(privateDict, kNominalWidthX);

  const auto topDict = [&](std::size_t charsetAt, std::size_t fdSelectAt, std::size_t charStringsAt,
                           std::size_t fdArrayAt) {
    Bytes dict;
    // The registry, ordering and supplement entry must come first, as it marks the font as
    // CID-keyed.
    PutInteger(dict, adobe);
    PutInteger(dict, identity);
    PutInteger(dict, 0);
    PutOperator(dict, kRos, true);
    PutInteger(dict, cidCount);
    PutOperator(dict, kCidCount, true);
    for (std::int32_t value : box) PutInteger(dict, value);
    PutOperator(dict, kFontBBox);
    PutOffset(dict, charsetAt);
    PutOperator(dict, kCharset);
    PutOffset(dict, fdSelectAt);
    PutOperator(dict, kFdSelect, true);
    PutOffset(dict, charStringsAt);
    PutOperator(dict, kCharStrings);
    PutOffset(dict, fdArrayAt);
    PutOperator(dict, kFdArray, true);
    return dict;
  };
  const auto fontDict = [&](std::size_t privateAt) {
    Bytes dict;
    PutInteger(dict, fdName);
    PutOperator(dict, kFontName, true);
    // The Private operator takes two operands, the size first and then the offset from the start
    // of the font data.
    PutOffset(dict, privateDict.size());
    PutOffset(dict, privateAt);
    PutOperator(dict, kPrivate);
    return dict;
  };

  // Version 1.0, a header of four bytes, and an offset size of four.
  const Bytes header{1, 0, 4, 4};
  const Bytes nameIndex = MakeIndex({name});
  const Bytes globalSubrs = MakeIndex({});
  // Offsets take five bytes whatever their value, so the sizes are known before the places.
  const std::size_t topIndexSize = MakeIndex({topDict(0, 0, 0, 0)}).size();
  // With the fallback name "Font", the header is 4 bytes, the name INDEX 9, the strings 24 and the
  // empty global subroutines 2, so the charset starts 39 bytes past the top INDEX's size.
  const std::size_t charsetAt = header.size() + nameIndex.size() + topIndexSize + strings.size() + globalSubrs.size();
  const std::size_t fdSelectAt = charsetAt + charset.size();
  const std::size_t charStringsAt = fdSelectAt + fdSelect.size();
  const std::size_t fdArrayAt = charStringsAt + charStringIndex.size();
  const std::size_t privateAt = fdArrayAt + MakeIndex({fontDict(0)}).size();

  const Bytes topIndex = MakeIndex({topDict(charsetAt, fdSelectAt, charStringsAt, fdArrayAt)});
  const Bytes fdArray = MakeIndex({fontDict(privateAt)});
  Bytes out = header;
  for (const Bytes* part : std::initializer_list<const Bytes*>{&nameIndex, &topIndex, &strings, &globalSubrs, &charset,
                                                               &fdSelect, &charStringIndex, &fdArray, &privateDict})
    out.insert(out.end(), part->begin(), part->end());
  return out;
}

}  // namespace Core
