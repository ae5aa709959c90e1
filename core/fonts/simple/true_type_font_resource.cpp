/*
 * Opens the program of a TrueType font and works out, once at load time, which glyph each of the
 * 256 codes draws. LoadFontProgram must come first, because the encoding methods read the
 * character maps of the face it sets. A symbolic font takes its glyphs straight from the program's
 * own codes, and other fonts go from code to name to glyph. Both routes end in SetCodeToGlyph,
 * whose flat table answers the lookups made for each character of text.
 */
#include "core/fonts/simple/true_type_font_resource.h"

#include <stdexcept>

#include "core/fonts/encodings/character_encodings.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/simple/glyph_name_unicode.h"
#include "core/fonts/simple/mac_os_roman_glyph_codes.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

constexpr const char* kWrongBuiltinEncoding = "Wrong font build-in encoding";

}  // namespace

TrueTypeFontResource::TrueTypeFontResource(CFree_Type* freeType) : SymbolFontResource(freeType) {}

TrueTypeFontResource::~TrueTypeFontResource() = default;

// Passing null clears the map and the flat table together, so no glyph index of the released
// program can be drawn with the next one.
void TrueTypeFontResource::ReleaseData() {
  SymbolFontResource::ReleaseData();
  SetCodeToGlyph(nullptr);
}

// The table is zeroed first, so codes missing from the new map draw glyph 0 and not what an
// earlier map gave them. Keys are 8-bit, which keeps the index within the 256 entries. The copy
// has to precede the move, which empties the parameter.
void TrueTypeFontResource::SetCodeToGlyph(std::shared_ptr<const TrueTypeEncoding> map) {
  glyphOfCode_.fill(0);
  if (map) {
    for (const auto& [code, glyph] : *map) glyphOfCode_[code] = static_cast<std::int32_t>(glyph);
  }
  codeToGlyph_ = std::move(map);
}

// One byte is one code: anything after the first is ignored, and an empty string is read as code
// 0.
std::int32_t TrueTypeFontResource::GetGlyphIndex(std::string_view code) const {
  return glyphOfCode_[code.empty() ? 0 : static_cast<std::uint8_t>(code.front())];
}

// The matrix brings the box into text units: with a vertical scale of 0.001, a top of 900 gives
// 0.9.
float TrueTypeFontResource::MeasureAscent() const {
  if (!GetFace()) return SymbolFontResource::MeasureAscent();
  return GetFontMatrix().GetElements().d * GetFace()->GetFontBBox().top;
}

float TrueTypeFontResource::MeasureDescent() const {
  if (!GetFace()) return SymbolFontResource::MeasureDescent();
  return GetFontMatrix().GetElements().d * GetFace()->GetFontBBox().bottom;
}

std::shared_ptr<FontDescription> TrueTypeFontResource::GetStandardDescription(const PDFObjectName* baseFont) {
  auto description = SymbolFontResource::GetStandardDescription(baseFont);
  description->FontFileKind = EFPK_TrueType;
  return description;
}

// Installed fonts are searched only when the description names no program. An embedded program
// that fails to open is noted and goes straight to the substitute. Source 1 is set before the
// installed font is opened, and becomes 2 if that yields no face.
void TrueTypeFontResource::LoadFontProgram(const PDFObjectDictionary&, Repository* repository,
                                           const std::shared_ptr<FontDescription>& description) {
  std::shared_ptr<FreeTypeFace> face;
  const std::int32_t kind = description ? description->FontFileKind : EFPK_None;
  if ((kind == EFPK_TrueType || kind == EFPK_OpenType) && description->HasFontFile() && GetFreeType()) {
    face = GetFreeType()->CreateFaceFromMemory(description->FontFile);
    if (!face) NoteUnloadedProgram(repository, "drawn with the standard substitute");
  } else if (kind == EFPK_None && GetFreeType()) {
    const std::string& name = description && !description->FontName.empty() ? description->FontName : GetBaseFont();
    const SystemFontTable& fonts = installedFonts_ ? *installedFonts_ : InstalledFonts();
    if (const SystemFontInfo* installed = fonts.Find(name, 1)) {
      SetProgramSource(1);
      face = installed->Open(*GetFreeType());
    }
  }
  if (!face) {
    SetProgramSource(2);
    face = OpenSubstitute(description.get());
  }
  SetFace(std::move(face));
}

// The symbol map wins when the face has both. The exception is part of the normal flow:
// LoadEncoding and LoadBuiltinEncoding catch it and go on to look glyphs up by name.
TrueTypeEncoding TrueTypeFontResource::GetBuiltinCodes() {
  const auto& face = GetFace();
  if (face && face->HasSymbolCharmap()) return face->GetSymbolCharmapCodes();
  if (face && face->HasMacRomanCharmap()) return face->GetMacRomanCharmapCodes();
  throw CFont_Exception(ObjectError::CannotLoad, kWrongBuiltinEncoding);
}

// The old encoding and glyphs are cleared before anything can raise, so a failure leaves no
// mixture of two fonts. The new map is filled privately and handed over at the end.
void TrueTypeFontResource::MapNamesToGlyphs(const Encoding& encoding) {
  ShareEncoding(nullptr);
  SetCodeToGlyph(std::make_shared<const TrueTypeEncoding>());
  auto map = std::make_shared<TrueTypeEncoding>();
  const auto& face = GetFace();
  if (!face) {
    // Nothing to draw with; the names still give the codes their text.
    SetEncoding(encoding);
    return;
  }
  // FreeType looks characters up in the active map, so one has to be selected before the loop. The
  // Mac map is tried only if there is no Unicode one, and the lock covers the lookups on the face.
  const bool unicodeMap = face->SelectUnicodeCharmap();
  const bool macMap = !unicodeMap && face->SelectMacRomanCharmap();
  auto lock = face->Lock();
  FT_Face ftFace = face->GetFace();
  const bool hasNames = FT_HAS_GLYPH_NAMES(ftFace);
  if (!unicodeMap && !macMap && !hasNames) throw CFont_Exception(ObjectError::CannotLoad, kWrongBuiltinEncoding);
  const auto& macCodes = MacOSRomanGlyphCodes();
  for (const auto& [code, name] : encoding) {
    FT_UInt glyph = 0;
    if (unicodeMap) {
      // A ligature (f_i) has no single character to look up.
      if (const auto unicode = SingleUnicodeOfGlyphName(name)) glyph = FT_Get_Char_Index(ftFace, *unicode);
    } else if (macMap) {
      const auto found = macCodes.find(name);
      if (found != macCodes.end()) glyph = FT_Get_Char_Index(ftFace, found->second);
    }
    // Names the maps do not reach may still be the program's own glyph names.
    if (glyph == 0 && hasNames) glyph = FT_Get_Name_Index(ftFace, name.c_str());
    (*map)[code] = glyph;
  }
  // Every code of the encoding was given its glyph: the font reads the same names.
  SetEncoding(encoding);
  SetCodeToGlyph(std::move(map));
}

void TrueTypeFontResource::LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                                        IObjectSource* file) {
  Encoding names = ReadEncoding(description, encoding, file);
  // Here the names supply only the text, since the glyphs come from the program's codes.
  // GetBuiltinCodes raises before the names are moved, so they are still whole for
  // MapNamesToGlyphs below.
  if (description && description->Symbolic) {
    try {
      SetCodeToGlyph(std::make_shared<const TrueTypeEncoding>(GetBuiltinCodes()));
      SetEncoding(std::move(names));
      return;
    } catch (const std::runtime_error&) {
      // A symbolic program with only a Unicode map still reaches its glyphs by name.
    }
  }
  MapNamesToGlyphs(names);
}

void TrueTypeFontResource::LoadBuiltinEncoding(const std::shared_ptr<FontDescription>& description) {
  // With no Encoding in the dictionary, a symbolic font still draws by its own codes, and
  // StandardEncoding serves just to name them.
  if (description && description->Symbolic) {
    ShareEncoding(nullptr);
    try {
      SetCodeToGlyph(std::make_shared<const TrueTypeEncoding>(GetBuiltinCodes()));
      ShareEncoding(Shared(Standard()));
      return;
    } catch (const std::runtime_error&) {}
  }
  MapNamesToGlyphs(Standard());
}

void TrueTypeFontResource::CompleteEncoding(Encoding& encoding) const {
  // emplace leaves existing entries alone, so a name already given to a code wins over the
  // standard one.
  for (const auto& [code, name] : Standard()) encoding.emplace(code, name);
}

}  // namespace Core
