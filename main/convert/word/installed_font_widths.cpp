#include "main/convert/word/installed_font_widths.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <limits>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/system_font_table.h"

namespace Converter::WordConverter {

namespace {

// A family name as the font table looks it up; characters beyond ASCII cannot be in one.
std::string FamilyKey(const std::wstring& family) {
  std::string out;
  for (const wchar_t c : family) out += c > 0 && c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The width, in ems, of a character the face lacks.
constexpr double kStandInWidth = 0.6;

}  // namespace

InstalledFontWidths::InstalledFontWidths(const Core::SystemFontTable* fonts) : fonts_(fonts) {}

InstalledFontWidths::~InstalledFontWidths() = default;

float InstalledFontWidths::Measure(const std::wstring& family, const std::wstring& text, float points) {
  constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();
  if (!fonts_ || text.empty()) return kUnknown;
  auto found = faces_.find(family);
  if (found == faces_.end()) {
    std::shared_ptr<Core::FreeTypeFace> face;
    if (const Core::SystemFontInfo* entry = fonts_->Find(FamilyKey(family), 1)) {
      if (!freeType_) freeType_ = std::make_unique<Core::CFree_Type>();
      face = entry->Open(*freeType_);
      if (face && (!face->GetFace() || face->GetFace()->units_per_EM == 0)) face.reset();
    }
    found = faces_.emplace(family, std::move(face)).first;
  }
  if (!found->second) return kUnknown;
  const FT_Face ft = found->second->GetFace();
  // A character the face lacks comes from another font, reckoned at an average width.
  const double standIn = kStandInWidth * ft->units_per_EM;
  double advance = 0;
  for (const wchar_t c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(c));
    const bool loaded = glyph != 0 && FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0;
    advance += loaded ? static_cast<double>(ft->glyph->advance.x) : standIn;
  }
  return static_cast<float>(advance / ft->units_per_EM * points);
}

}  // namespace Converter::WordConverter
