/*
 * Measures, styles and outlines simple fonts through the FreeType face that a subclass sets. A
 * width lookup tries the dictionary's table first and then asks the face for the glyph's advance,
 * which is cached under a mutex because the lookup is const. The style comes from the face's
 * flags, then from names, and also picks the substitute program. Standard widths are laid out by
 * the current encoding, so the encoding has to be in place before they are loaded.
 */
#include "core/fonts/simple/symbol_font_resource.h"

#include "core/fonts/base/phrase_outline.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/system/font_names.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

const StandardFontMetrics& StandardRecordOfAlias(const PDFObjectName* baseFont) {
  // The exact names first: ZapfDingbats has no alias.
  int index = baseFont ? StandardFonts::IndexOf(baseFont->GetName()) : StandardFonts::kNone;
  if (index >= StandardFonts::kNone && baseFont) index = StandardFonts::AliasIndexOf(baseFont->GetName());
  if (index >= StandardFonts::kNone) throw CFont_Exception(ObjectError::CannotLoad, "Not standard font.");
  return StandardFonts::Record(index);
}

}  // namespace

SymbolFontResource::SymbolFontResource(CFree_Type* freeType) : SimpleFontResource(freeType) {}

SymbolFontResource::~SymbolFontResource() = default;

void SymbolFontResource::ReleaseData() {
  SimpleFontResource::ReleaseData();
  face_.reset();
}

std::set<std::string> SymbolFontResource::GetFontNames() const {
  if (!face_) return {};
  return FaceFontNames(*face_, const_cast<SymbolFontResource*>(this)->GetFamily().name);
}

float SymbolFontResource::GlyphAdvance(std::uint32_t glyph) const {
  std::lock_guard lock(widthMutex_);
  const auto found = glyphWidthCache_.find(glyph);
  if (found != glyphWidthCache_.end()) return found->second;
  // Needs a face, which GetWidth has checked before calling. A glyph without an advance is cached
  // as 0, so the face is asked about it once.
  const float width = face_->GetGlyphWidth(glyph).value_or(0.0f);
  glyphWidthCache_.emplace(glyph, width);
  return width;
}

float SymbolFontResource::GetWidth(std::string_view code) const {
  const float width = WidthFromTables(code);
  if (width != 0 || !face_) return width;
  // The glyph the code draws, whatever character map the face has current.
  const std::int32_t glyph = GetGlyphIndex(code);
  if (glyph <= 0) return 0;
  return GlyphAdvance(static_cast<std::uint32_t>(glyph)) / 1000.0f;
}

std::int32_t SymbolFontResource::GetStyle() {
  return CachedStyle([this] {
    std::int32_t style = 0;
    if (face_) {
      const FT_Long flags = face_->GetFace()->style_flags;
      const bool italic = flags & FT_STYLE_FLAG_ITALIC;
      const bool bold = flags & FT_STYLE_FLAG_BOLD;
      // Bit 0 is bold and bit 1 is italic: a bold italic face gives 3. A face with neither flag
      // gives 0, which sends the lookup on to the names.
      style = italic && bold ? 3 : italic ? 2 : bold ? 1 : 0;
    }
    return style != 0 ? style : GetStyleFromNames();
  });
}

std::int32_t SymbolFontResource::GetStyleFromNames() const {
  if (const auto& description = GetDescription()) {
    const std::int32_t style = StyleFromName(description->FontName);
    if (style != 0) return style;
  }
  if (GetProgramSource() != 0 && HasFontProgram()) return StyleFromName(GetProgramFontName());
  return 0;
}

bool SymbolFontResource::CanEncode(char32_t character) const {
  // The cast below keeps 16 bits, so without this test U+10041 would be looked up as U+0041 and
  // answer for the letter A.
  if (character > 0xFFFF) return false;
  const std::string code = EncodeUnicodeByEncoding(static_cast<char16_t>(character));
  return !code.empty() && GetGlyphIndex(code) > 0;
}

std::shared_ptr<FreeTypeFace> SymbolFontResource::OpenSubstitute(const FontDescription* description) {
  // The style is computed once, so a call made before a face is set fixes it from the names alone.
  const int style = GetStyle();
  const FontProgramBytes& program =
      description && description->Serif ? StandardFonts::TimesProgram(style) : StandardFonts::HelveticaProgram(style);
  if (!program || program->empty() || !GetFreeType()) return nullptr;
  return GetFreeType()->CreateFaceFromMemory(program);
}

std::shared_ptr<FontDescription> SymbolFontResource::GetStandardDescription(const PDFObjectName* baseFont) {
  return std::make_shared<FontDescription>(StandardRecordOfAlias(baseFont).Description);
}

void SymbolFontResource::LoadStandardWidths(const std::shared_ptr<FontDescription>& description,
                                            const PDFObjectName* baseFont) {
  const StandardFontMetrics& record = StandardRecordOfAlias(baseFont);
  const float missing = description ? description->MissingWidth : 0;
  // The table covers codes 0 to 255 from firstChar_ 0, so a code is its own index: if code 65 is
  // named A, widths_[65] takes the record's width of A. Codes the encoding leaves out keep the
  // missing width.
  widths_.assign(256, missing);
  firstChar_ = 0;
  for (const auto& [code, name] : *encoding_) widths_[code] = record.FindWidth(name).value_or(missing);
}

std::shared_ptr<Graphics::Geometry> SymbolFontResource::GetPhraseOutline(const CPhrase& phrase) {
  return BuildPhraseOutline(face_.get(), phrase);
}

}  // namespace Core
