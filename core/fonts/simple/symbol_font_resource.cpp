#include "core/fonts/simple/symbol_font_resource.h"

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/system/font_names.h"

namespace Core {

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

bool SymbolFontResource::CanEncode(char16_t unit) const {
  const std::string code = EncodeUnicodeByEncoding(unit);
  return !code.empty() && GetGlyphIndex(code) > 0;
}

std::shared_ptr<FreeTypeFace> SymbolFontResource::OpenSubstitute(const FontDescription* description) {
  const int style = GetStyle();
  const FontProgramBytes& program =
      description && description->Serif ? StandardFonts::TimesProgram(style) : StandardFonts::HelveticaProgram(style);
  if (!program || program->empty() || !GetFreeType()) return nullptr;
  return GetFreeType()->CreateFaceFromMemory(program);
}

Math::Rectangle SymbolFontResource::GetPhraseBounds(const CPhrase&) { return Math::Rectangle(0.0f, 0.0f, 0.0f, 0.0f); }

std::shared_ptr<Graphics::Geometry> SymbolFontResource::GetPhraseOutline(const CPhrase&) { return nullptr; }

void SymbolFontResource::DrawPhrase(const DrawContext&, const CPhrase&) {}

}  // namespace Core
