/*
 * Builds the object tree of a composite font from an open face and its program bytes.
 * CreateType0Font drives the work: it checks the face format, then adds the objects from the
 * leaves up, because a parent can only name a child that already has a reference. Glyph indices
 * serve as character codes throughout, so the widths, the ToUnicode entries and the Identity-H
 * encoding have to agree on them. Direct reads of the FreeType face are made under the face's
 * lock, held in short scopes.
 */
#include "core/fonts/cid/new_text_font_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

#include "core/fonts/cid/to_unicode_cmap_writer.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// Bit values for the descriptor's Flags entry, combined with a bitwise or.
constexpr std::int64_t kFixedPitch = 1, kSerif = 2, kSymbolic = 4, kItalic = 64;

std::shared_ptr<PDFObjectStream> MemoryStream(std::vector<std::uint8_t> data) {
  auto stream = std::make_shared<PDFObjectStream>();
  stream->SetData(std::move(data));
  stream->SetState(StreamState::Decoded);
  stream->SetReleasable(false);
  return stream;
}

}  // namespace

std::unique_ptr<PDFObjectDictionary> NewTextFontBuilder::BuildCIDSystemInfo() {
  auto info = std::make_unique<PDFObjectDictionary>();
  info->Set("Registry", PDFObjectLiteral("Adobe"));
  info->Set("Ordering", PDFObjectLiteral("Identity"));
  info->Set("Supplement", PDFObjectInt(0));
  return info;
}

// Glyphs 3, 4 and 7 with widths 500.4, 600 and 250 give [3 [500 600] 7 [250]]. The glyphs must
// come in ascending order for runs to form; an empty map gives an empty array.
std::unique_ptr<PDFObjectArray> NewTextFontBuilder::BuildWidthArray(FreeTypeFace& face) {
  auto array = std::make_unique<PDFObjectArray>();
  std::unique_ptr<PDFObjectArray> run;
  // Must not be -1: glyph 0 would then look like the successor of a previous glyph, and its width
  // would be added to a run that doesn't exist yet.
  std::int64_t previous = -2;
  auto flush = [&] {
    if (run) array->Add(std::move(run));
  };
  for (const auto& [glyph, width] : face.GetGlyphWidths()) {
    if (static_cast<std::int64_t>(glyph) != previous + 1) {
      flush();
      array->Add(std::make_unique<PDFObjectInt>(glyph));
      run = std::make_unique<PDFObjectArray>();
    }
    run->Add(std::make_unique<PDFObjectInt>(std::llround(width)));
    previous = glyph;
  }
  // The loop only writes a run out when the next one starts, so the last run is still pending
  // here.
  flush();
  return array;
}

// An fsType of 0x0002 refuses embedding, while 0x0006 allows it, because a second permission bit
// is set beside the restricted one; 0 allows it too.
bool NewTextFontBuilder::IsEmbeddable(FreeTypeFace& face) {
  auto lock = face.Lock();
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face.GetFace(), FT_SFNT_OS2));
  // Restricted licence (bit 1) without a preview/print or editable permission.
  return !os2 || (os2->fsType & 0x000E) != 0x0002;
}

std::unique_ptr<PDFObjectDictionary> NewTextFontBuilder::BuildFontDescriptor(FreeTypeFace& face,
                                                                             const std::string& fontName,
                                                                             const PDFObjectReference* program,
                                                                             const std::string& programKey) {
  const Math::Rectangle box = face.GetFontBBox();
  std::int64_t flags = kSymbolic;
  float italicAngle = 0, ascent = 0, descent = 0;
  {
    auto lock = face.Lock();
    FT_Face ft = face.GetFace();
    // Converts font units to thousandths of an em: with 2048 units per em, an ascender of 1854
    // becomes about 905.27 and is written as 905. A face that reports 0 units keeps its values,
    // which avoids a division by zero.
    const double scale = ft->units_per_EM != 0 ? 1000.0 / ft->units_per_EM : 1.0;
    ascent = static_cast<float>(ft->ascender * scale);
    descent = static_cast<float>(ft->descender * scale);
    if (FT_IS_FIXED_WIDTH(ft)) flags |= kFixedPitch;
    if ((ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0) flags |= kItalic;
    // The table stores the angle as 16.16 fixed point, so -786432 means -12 degrees. Without the
    // table the angle stays 0.
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
      italicAngle = static_cast<float>(post->italicAngle) / 65536.0f;
    // The OS/2 family class says serif for classes 1 to 7.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
      // The class is in the high byte: 0x0805 gives 8, which sets no serif flag.
      int familyClass = os2->sFamilyClass >> 8;
      if (familyClass >= 1 && familyClass <= 7) flags |= kSerif;
    }
  }
  auto descriptor = std::make_unique<PDFObjectDictionary>();
  descriptor->Set("Type", PDFObjectName("FontDescriptor"));
  descriptor->Set("FontName", PDFObjectName(fontName));
  descriptor->Set("FontFamily", PDFObjectLiteral(face.GetFamilyName()));
  descriptor->Set("Flags", PDFObjectInt(flags));
  descriptor->Set("FontBBox", PDFObjectArray(box));
  descriptor->Set("ItalicAngle", PDFObjectReal(italicAngle));
  descriptor->Set("Ascent", PDFObjectInt(std::llround(ascent)));
  descriptor->Set("Descent", PDFObjectInt(std::llround(descent)));
  descriptor->Set("CapHeight", PDFObjectInt(std::llround(ascent)));
  descriptor->Set("StemV", PDFObjectInt(1000));
  if (program) descriptor->Set(programKey, *program);
  return descriptor;
}

// MakeToUnicodeCMap writes only codes listed as used, so every glyph is listed here as its
// two-byte code, high byte first: glyph 0x0102 becomes the bytes 01 02.
std::string NewTextFontBuilder::BuildToUnicodeCMap(const std::map<std::uint16_t, char32_t>& glyphs) {
  std::set<std::string> all;
  for (const auto& [glyph, unicode] : glyphs)
    all.insert(std::string{static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)});
  return MakeToUnicodeCMap(glyphs, all);
}

std::shared_ptr<PDFObjectReference> NewTextFontBuilder::CreateType0Font(PDFFile& file,
                                                                        const std::vector<std::uint8_t>& program,
                                                                        FreeTypeFace& face) {
  {
    auto lock = face.Lock();
    // Checked before anything is added, so an unsupported face leaves the file unchanged.
    if (!IsSupportedFaceFormat(face.GetFace())) throw CFont_Exception(FontError::Unsupported, "bad font face type");
  }
  const bool trueType = face.GetType() == FaceType::TrueType;
  // One name goes into both BaseFont entries and the descriptor's FontName, so the three agree.
  const std::string fontName = !face.GetPostScriptName().empty() ? face.GetPostScriptName() : face.GetFontName();

  auto descendant = std::make_shared<PDFObjectDictionary>();
  descendant->Set("Type", PDFObjectName("Font"));
  descendant->Set("Subtype", PDFObjectName(trueType ? "CIDFontType2" : "CIDFontType0"));
  descendant->Set("BaseFont", PDFObjectName(fontName));
  descendant->Set("CIDSystemInfo", *BuildCIDSystemInfo());
  std::shared_ptr<PDFObjectReference> programReference;
  // When embedding isn't allowed, programReference stays null and the descriptor is written
  // without a program entry.
  if (IsEmbeddable(face)) {
    auto stream = MemoryStream(program);
    stream->Set("Length1", PDFObjectInt(static_cast<std::int64_t>(program.size())));
    if (!trueType) stream->Set("Subtype", PDFObjectName("CIDFontType0C"));
    programReference = file.AddIndirectObject(stream);
  }
  descendant->Set("FontDescriptor",
                  *BuildFontDescriptor(face, fontName, programReference.get(), trueType ? "FontFile2" : "FontFile3"));
  descendant->Set("W", *file.AddIndirectObject(std::shared_ptr<PDFObject>(BuildWidthArray(face))));
  auto descendantReference = file.AddIndirectObject(descendant);

  auto font = std::make_shared<PDFObjectDictionary>();
  font->Set("Type", PDFObjectName("Font"));
  font->Set("Subtype", PDFObjectName("Type0"));
  font->Set("BaseFont", PDFObjectName(fontName));
  PDFObjectArray descendants;
  descendants.Add(*descendantReference);
  font->Set("DescendantFonts", descendants);
  // Each two-byte code is its own CID. No CIDToGIDMap is set, and its default is the identity, so
  // for TrueType the code is also the glyph index.
  font->Set("Encoding", PDFObjectName("Identity-H"));
  const std::string cmap = BuildToUnicodeCMap(face.GetTextGlyphMap());
  font->Set("ToUnicode", *file.AddIndirectObject(MemoryStream(std::vector<std::uint8_t>(cmap.begin(), cmap.end()))));
  return file.AddIndirectObject(font);
}

}  // namespace Core
