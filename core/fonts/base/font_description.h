#pragma once
// What a FontDescriptor dictionary says about a font, with its embedded program, read once and
// shared by the font, its FreeType faces and the embedding code. Built-in descriptions of the
// standard fonts use the same record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/math/rectangle.h"

namespace Core {

class IObjectSource;
class PDFObject;

// Which embedded font program a descriptor carries.
enum FontProgramKind : std::int32_t {
  EFPK_None = 0,  // no usable embedded program
  EFPK_Type1 = 1,  // FontFile
  EFPK_TrueType = 2,  // FontFile2
  EFPK_Type1C = 3,  // FontFile3 /Type1C
  EFPK_CIDFontType0C = 4,  // FontFile3 /CIDFontType0C
  EFPK_OpenType = 5,  // FontFile3 /OpenType
};

// A font program's bytes, held once and shared by every description and face that uses them.
using FontProgramBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

struct FontDescription {
  std::string FontName;
  std::string FontFamily;
  bool Serif = false;
  bool Symbolic = false;
  bool Italic = false;
  // Glyph units; all 0 when the descriptor has none.
  Math::Rectangle FontBBox{0.0f, 0.0f, 0.0f, 0.0f};
  float Ascent = 0;
  float Descent = 0;
  std::int32_t FontFileKind = EFPK_None;
  // Empty (null or no bytes) when the font has no program. Copying a description shares the bytes.
  FontProgramBytes FontFile;
  float MissingWidth = 0;

  bool HasFontFile() const { return FontFile && !FontFile->empty(); }
  std::string_view FontFileBytes() const {
    if (!FontFile) return {};
    return {reinterpret_cast<const char*>(FontFile->data()), FontFile->size()};
  }
};

// The flag bits the description keeps.
inline constexpr std::int64_t kFontFlagSerif = 2;
inline constexpr std::int64_t kFontFlagSymbolic = 4;
inline constexpr std::int64_t kFontFlagItalic = 64;

// Reads a FontDescriptor dictionary (resolved). A missing or mistyped FontName leaves the name
// empty, and a missing Flags counts as 0. Raises std::runtime_error "Bad object type" for entries
// of the wrong kind (a FontFile that is not a stream, Flags that is not an integer, ...) and
// "Dictionary have not entry: Subtype" for a FontFile3 without one.
std::shared_ptr<FontDescription> ReadFontDescriptor(const PDFObject& descriptor, IObjectSource* file);

struct FontProgram {
  std::int32_t kind = EFPK_None;
  std::string bytes;
};

// The first of FontFile, FontFile2 and FontFile3 the descriptor has, decoded. A program that cannot
// be read or decoded, or a FontFile3 of another subtype, gives kind 0 and no bytes.
FontProgram ReadFontFile(const PDFObject& descriptor, IObjectSource* file);

}  // namespace Core
