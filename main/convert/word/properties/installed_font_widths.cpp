#include "main/convert/word/properties/installed_font_widths.h"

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
  auto found = families_.find(family);
  if (found == families_.end()) {
    Family opened;
    if (const Core::SystemFontInfo* entry = fonts_->Find(FamilyKey(family), 1)) {
      if (!freeType_) freeType_ = std::make_unique<Core::CFree_Type>();
      opened.face = entry->Open(*freeType_);
      if (opened.face && (!opened.face->GetFace() || opened.face->GetFace()->units_per_EM == 0)) opened.face.reset();
    }
    found = families_.emplace(family, std::move(opened)).first;
  }
  Family& known = found->second;
  if (!known.face) return kUnknown;
  const FT_Face ft = known.face->GetFace();
  double ems = 0;
  for (const wchar_t c : text) {
    auto advance = known.advances.find(c);
    if (advance == known.advances.end()) {
      // A character the face lacks comes from another font, reckoned at an average width.
      const FT_UInt glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(c));
      const bool loaded = glyph != 0 && FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0;
      const double width = loaded ? static_cast<double>(ft->glyph->advance.x) / ft->units_per_EM : kStandInWidth;
      advance = known.advances.emplace(c, width).first;
    }
    ems += advance->second;
  }
  return static_cast<float>(ems * points);
}

}  // namespace Converter::WordConverter
