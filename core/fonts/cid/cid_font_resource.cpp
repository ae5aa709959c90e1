#include "core/fonts/cid/cid_font_resource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "core/fonts/cid/subset_tag.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/font_names.h"

namespace Core {

namespace {

[[noreturn]] void Unsupported() { throw std::logic_error(""); }

}  // namespace

CIDFontResource::CIDFontResource(CFree_Type* freeType) : GlyphableFontResource(freeType) {}

CIDFontResource::~CIDFontResource() = default;

void CIDFontResource::AddUsedCIDs(const std::set<std::uint32_t>& cids) { usedCIDs_.insert(cids.begin(), cids.end()); }

void CIDFontResource::SetSubstitute(std::shared_ptr<FreeTypeFace> face,
                                    std::shared_ptr<const std::vector<std::uint32_t>> glyphs) {
  face_ = std::move(face);
  substituteGlyphs_ = std::move(glyphs);
}

std::string CIDFontResource::GetSubsetTag() const { return MakeSubsetTag(usedCIDs_); }

void CIDFontResource::MakeChars(std::string_view, const TextState&, Math::Matrix&, TextChars&) { Unsupported(); }
std::string CIDFontResource::JoinCodes(const TextChars&) const { Unsupported(); }
float CIDFontResource::GetWidth(std::string_view) const { Unsupported(); }
std::int32_t CIDFontResource::GetGlyphIndex(std::string_view) const { Unsupported(); }
VerticalMetrics CIDFontResource::GetVerticalMetrics(std::string_view) const { Unsupported(); }
std::string CIDFontResource::GetFirstCode() const { Unsupported(); }
std::shared_ptr<Graphics::Geometry> CIDFontResource::GetPhraseOutline(const CPhrase&) { return nullptr; }
void CIDFontResource::DrawPhrase(const DrawContext&, const CPhrase&) { Unsupported(); }
void CIDFontResource::AddUsedCodes(const std::vector<std::string>&) { Unsupported(); }
std::string CIDFontResource::EncodeUnicodeByEncoding(char16_t) const { Unsupported(); }
std::uint16_t CIDFontResource::DecodeUnicodeByEncoding(std::string_view) const { Unsupported(); }

std::int32_t CIDFontResource::GetStyle() {
  return CachedStyle([this] {
    std::int32_t style = 0;
    if (face_) {
      auto lock = face_->Lock();
      const FT_Long flags = face_->GetFace()->style_flags;
      const bool italic = (flags & FT_STYLE_FLAG_ITALIC) != 0, bold = (flags & FT_STYLE_FLAG_BOLD) != 0;
      style = italic && bold ? 3 : italic ? 2 : bold ? 1 : 0;
    }
    return style != 0 ? style : GetStyleFromNames();
  });
}

std::int32_t CIDFontResource::GetStyleFromNames() const {
  std::int32_t style = 0;
  if (const auto& description = GetDescription()) style = StyleFromName(description->FontName);
  if (style == 0 && GetProgramSource() != 0 && face_) style = StyleFromName(face_->GetFontName());
  return style;
}

std::shared_ptr<FontDescription> CIDFontResource::GetStandardDescription(const PDFObjectName*) {
  throw std::runtime_error("CIDFont hasn't standard descriptor");
}

void CIDFontResource::LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) {
  metrics_.LoadWidths(font, file);
}

void CIDFontResource::LoadStandardWidths(const std::shared_ptr<FontDescription>&, const PDFObjectName*) {
  throw std::runtime_error("have not standard glyphs widths");
}

void CIDFontResource::TransformMetrics(const Math::Matrix& matrix) { metrics_.TransformMetrics(matrix); }

void CIDFontResource::ReleaseData() {
  GlyphableFontResource::ReleaseData();
  face_.reset();
  substituteGlyphs_.reset();
  metrics_.Clear();
}

}  // namespace Core
