#include "core/fonts/faces/free_type_face.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include FT_FONT_FORMATS_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TYPE1_TABLES_H

#include "core/fonts/encodings/character_encodings.h"
#include "core/fonts/encodings/create_code_converter.h"
#include "core/fonts/faces/free_type_library.h"
#include "core/fonts/faces/glyph_outline_cache.h"
#include "core/fonts/faces/sfnt_name_record.h"
#include "core/fonts/simple/glyph_name_unicode.h"
#include "core/objects/base/core_exception.h"

namespace Core {
namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

std::string_view FontFormat(FT_Face face) {
  const char* format = face ? FT_Get_Font_Format(face) : nullptr;
  return format ? std::string_view(format) : std::string_view();
}

// Sends an outline into a geometry in em units. Quadratic segments become the cubic that draws
// the same curve, so the caller's geometry needs no second form of curve.
class OutlineSink {
 public:
  explicit OutlineSink(Graphics::Geometry& geometry) : geometry_(geometry) {}

  // What the figures sent take in memory, about: their points and segment kinds, and each
  // figure's own objects.
  std::size_t GetBytes() const {
    constexpr std::size_t kFigureBytes = 160;
    return figures_ * kFigureBytes + points_ * sizeof(Graphics::Point<float>) + segments_ * sizeof(std::int32_t);
  }

  static int MoveTo(const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineSink*>(user);
    self.geometry_.EndFigureClose();
    self.current_ = Point(to);
    self.geometry_.BeginFigure(self.current_);
    ++self.figures_;
    ++self.points_;
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineSink*>(user);
    self.current_ = Point(to);
    self.geometry_.LineTo(self.current_);
    self.Count(1);
    return 0;
  }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineSink*>(user);
    const Graphics::Point<float> c = Point(control), end = Point(to), start = self.current_;
    // The cubic with controls p0 + 2/3 (c - p0) and p + 2/3 (c - p) is the quadratic exactly.
    const Graphics::Point<float> c1(start.x + 2.0f / 3.0f * (c.x - start.x), start.y + 2.0f / 3.0f * (c.y - start.y));
    const Graphics::Point<float> c2(end.x + 2.0f / 3.0f * (c.x - end.x), end.y + 2.0f / 3.0f * (c.y - end.y));
    self.geometry_.CurveTo(c1, c2, end);
    self.current_ = end;
    self.Count(3);
    return 0;
  }
  static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineSink*>(user);
    self.current_ = Point(to);
    self.geometry_.CurveTo(Point(control1), Point(control2), self.current_);
    self.Count(3);
    return 0;
  }

 private:
  void Count(std::size_t points) {
    points_ += points;
    ++segments_;
  }

  static Graphics::Point<float> Point(const FT_Vector* v) {
    return {static_cast<float>(static_cast<double>(static_cast<float>(v->x)) / 1000.0),
            static_cast<float>(static_cast<double>(static_cast<float>(v->y)) / 1000.0)};
  }

  Graphics::Geometry& geometry_;
  Graphics::Point<float> current_{0.0f, 0.0f};
  std::size_t figures_ = 0, points_ = 0, segments_ = 0;
};

// The geometry and its own objects (shape, bound box, figure list), about.
constexpr std::size_t kGeometryBytes = 320;

// The outline as a geometry, and what it takes in `bytes`.
std::shared_ptr<Graphics::Geometry> OutlineToGeometry(const FT_Outline& outline, std::size_t& bytes) {
  if (outline.n_points <= 0 || outline.n_contours <= 0) return nullptr;
  // Graphics objects come from the library's own heap (GraphicsBase::operator new).
  std::shared_ptr<Graphics::Geometry> geometry(new Graphics::Geometry());
  OutlineSink sink(*geometry);
  FT_Outline_Funcs funcs{};
  funcs.move_to = &OutlineSink::MoveTo;
  funcs.line_to = &OutlineSink::LineTo;
  funcs.conic_to = &OutlineSink::ConicTo;
  funcs.cubic_to = &OutlineSink::CubicTo;
  funcs.shift = 0;
  funcs.delta = 0;
  if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &sink) != 0) return nullptr;
  geometry->EndFigureClose();
  // Kept in the outline cache: a CJK face's glyphs would keep up to half again their points as
  // spare capacity, and the cache would hold fewer of them.
  geometry->ShrinkToFit();
  bytes = kGeometryBytes + sink.GetBytes();
  return geometry;
}

std::uint64_t NextFaceSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

bool IsSupportedFaceFormat(FT_Face face) {
  const std::string_view format = FontFormat(face);
  return format == "TrueType" || format == "Type 1" || format == "CFF";
}

FaceType GetFaceType(FT_Face face) {
  const std::string_view format = FontFormat(face);
  if (format == "TrueType") return FaceType::TrueType;
  if (format == "Type 1" || format == "CFF") return FaceType::Type1;
  throw CFont_Exception(FontError::Unsupported, "bad font face type");
}

FreeTypeFace::FreeTypeFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face,
                           std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string path)
    : library_(std::move(library)),
      bytes_(std::move(bytes)),
      path_(std::move(path)),
      face_(face),
      serial_(NextFaceSerial()) {
  if (face_ && face_->num_glyphs > 0) {
    fillIdGlyphs_ = static_cast<std::uint32_t>(face_->num_glyphs);
    fillIds_ = Graphics::Geometry::NewStableIds(std::uint64_t{2} * fillIdGlyphs_);
  }
  if (face_ && face_->units_per_EM != 0) {
    const float scale = static_cast<float>(1000.0 / face_->units_per_EM);
    const FT_BBox& box = face_->bbox;
    fontBBox_ = Math::Rectangle(box.xMin * scale, box.yMax * scale, box.xMax * scale, box.yMin * scale);
  }
}

std::shared_ptr<Graphics::GlyphFont> FreeTypeFace::GetGlyphFont() {
  std::lock_guard lock(mutex_);
  if (!glyphFont_) {
    if (bytes_) {
      glyphFont_ = std::make_shared<Graphics::GlyphFont>(bytes_, face_->face_index);
    } else if (!path_.empty()) {
      glyphFont_ = std::make_shared<Graphics::GlyphFont>(path_, face_->face_index);
    }
  }
  return glyphFont_;
}

FreeTypeFace::~FreeTypeFace() {
  // No other thread reaches a face being destroyed, so its flag needs no lock.
  if (cachedOutlines_) GlyphOutlineCache::Instance().Forget(serial_);
  std::lock_guard lock(library_->FaceListMutex());
  FT_Done_Face(face_);
}

void FreeTypeFace::ReadNames() {
  std::lock_guard lock(mutex_);
  type_ = GetFaceType(face_);
  if (type_ == FaceType::Type1)
    ReadType1Names();
  else
    ReadTrueTypeNames();
}

void FreeTypeFace::ReadType1Names() {
  PS_FontInfoRec info;
  if (FT_Get_PS_Font_Info(face_, &info) == 0) {
    if (info.family_name) names_.familyName = info.family_name;
    if (info.full_name) names_.fontName = info.full_name;
  }
  // The program's own PostScript name (FontName), not its full name, which has spaces.
  const char* postScriptName = FT_Get_Postscript_Name(face_);
  names_.postScriptName = postScriptName ? postScriptName : names_.fontName;
}

void FreeTypeFace::ReadTrueTypeNames() {
  std::optional<SfntNameRecord> family, postScript, full;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face_);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face_, i, &name) != 0) continue;
    SfntNameRecord record{name.platform_id, name.encoding_id, name.name_id, name.language_id,
                          std::string(reinterpret_cast<const char*>(name.string), name.string_len)};
    std::optional<SfntNameRecord>* kept = record.nameId == 1   ? &family
                                          : record.nameId == 6 ? &postScript
                                          : record.nameId == 4 ? &full
                                                               : nullptr;
    if (kept && (!*kept || record.Replaces(**kept))) *kept = std::move(record);
  }
  if (family && family->IsUsable()) names_.familyName = family->GetText();
  const bool postScriptUsable = postScript && postScript->IsUsable();
  if (postScriptUsable) names_.postScriptName = postScript->GetText();
  if (full && full->IsUsable()) {
    names_.fontName = MakeFontName(names_.familyName, full->GetText());
    if (!postScriptUsable) names_.postScriptName = names_.fontName;
  }
}

std::optional<float> FreeTypeFace::GetGlyphWidth(std::uint32_t glyph) {
  std::lock_guard lock(mutex_);
  return GlyphWidthLocked(glyph);
}

std::optional<float> FreeTypeFace::GlyphWidthLocked(std::uint32_t glyph) {
  // A failed load leaves the slot with an earlier glyph's data: report no width instead.
  if (FT_Load_Glyph(face_, glyph, kLoadFlags) != 0 || !face_->glyph) return std::nullopt;
  return static_cast<float>(face_->glyph->advance.x);
}

std::string FreeTypeFace::GetGlyphName(std::uint32_t glyph) {
  std::lock_guard lock(mutex_);
  return GlyphNameLocked(glyph);
}

std::string FreeTypeFace::GlyphNameLocked(std::uint32_t glyph) const {
  if (!FT_HAS_GLYPH_NAMES(face_) || glyph >= static_cast<std::uint32_t>(face_->num_glyphs)) return {};
  char buffer[64] = {};
  if (FT_Get_Glyph_Name(face_, glyph, buffer, sizeof buffer) != 0) return {};
  return std::string(buffer, strnlen(buffer, sizeof buffer));
}

std::vector<std::string> FreeTypeFace::GetGlyphNames() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(face_->num_glyphs));
  for (FT_Long glyph = 0; glyph < face_->num_glyphs; ++glyph) names.push_back(GlyphNameLocked(FT_UInt(glyph)));
  return names;
}

std::map<std::uint32_t, float> FreeTypeFace::GetGlyphWidths() {
  std::lock_guard lock(mutex_);
  FT_Select_Charmap(face_, FT_ENCODING_UNICODE);  // else the current map
  std::map<std::uint32_t, float> widths;
  FT_UInt glyph = 0;
  FT_ULong code = FT_Get_First_Char(face_, &glyph);
  while (true) {
    if (!widths.count(glyph)) {
      if (auto width = GlyphWidthLocked(glyph)) widths[glyph] = *width;
    }
    code = FT_Get_Next_Char(face_, code, &glyph);
    if (glyph == 0) break;
  }
  return widths;
}

int FreeTypeFace::FindCharmap(int platformId, int encodingId) {
  std::lock_guard lock(mutex_);
  return FindCharmapLocked(platformId, encodingId);
}

int FreeTypeFace::FindCharmapLocked(int platformId, int encodingId) const {
  if (!face_) return -1;
  for (FT_Int i = 0; i < face_->num_charmaps; ++i) {
    const FT_CharMap map = face_->charmaps[i];
    if (map->platform_id == platformId && map->encoding_id == encodingId) return i;
  }
  return -1;
}

bool FreeTypeFace::SelectCharmap(int charmapIndex) {
  if (charmapIndex < 0) return false;
  std::lock_guard lock(mutex_);
  if (charmapIndex >= face_->num_charmaps) return false;
  face_->charmap = face_->charmaps[charmapIndex];
  return true;
}

FreeTypeFace::CodeTable FreeTypeFace::GetCharmapCodes(int charmapIndex) {
  std::lock_guard lock(mutex_);
  return CharmapCodesLocked(charmapIndex);
}

FreeTypeFace::CodeTable FreeTypeFace::CharmapCodesLocked(int charmapIndex) {
  CodeTable table;
  if (charmapIndex < 0 || charmapIndex >= face_->num_charmaps) return table;
  // Directly, without FT_Set_Charmap's checks: a symbol map of a Type 1 program is wanted too.
  face_->charmap = face_->charmaps[charmapIndex];
  FT_UInt glyph = 0;
  FT_ULong code = FT_Get_First_Char(face_, &glyph);
  // Codes come in ascending order, so of two codes with one low byte the higher one wins.
  while (true) {
    table[static_cast<std::uint8_t>(code)] = glyph;
    code = FT_Get_Next_Char(face_, code, &glyph);
    if (glyph == 0) break;
  }
  return table;
}

std::map<std::uint8_t, std::string> FreeTypeFace::GetBuiltinEncoding() {
  std::lock_guard lock(mutex_);
  std::map<std::uint8_t, std::string> encoding;
  const FT_Int count = face_->num_charmaps;
  if (count == 0 || (count == 1 && face_->charmaps[0]->platform_id != 7)) return encoding;
  face_->charmap = face_->charmaps[face_->charmaps[0]->platform_id == 7 ? 0 : 1];
  for (FT_ULong code = 0; code < 256; ++code) {
    if (const FT_UInt glyph = FT_Get_Char_Index(face_, code))
      encoding[static_cast<std::uint8_t>(code)] = GlyphNameLocked(glyph);
  }
  return encoding;
}

const std::map<char32_t, std::uint32_t>& FreeTypeFace::GetUnicodeGlyphMap() {
  std::lock_guard lock(mutex_);
  if (!unicodeGlyphs_) unicodeGlyphs_ = UnicodeGlyphMapLocked();
  return *unicodeGlyphs_;
}

std::map<char32_t, std::uint32_t> FreeTypeFace::UnicodeGlyphMapLocked() {
  std::map<char32_t, std::uint32_t> map;
  for (FT_Int i = 0; i < face_->num_charmaps; ++i) {
    const FT_CharMap charmap = face_->charmaps[i];
    if (charmap->encoding == FT_ENCODING_NONE) continue;
    std::shared_ptr<CodeConverter> converter;
    try {
      converter = CreateCodeConverter(charmap->encoding);
    } catch (const std::runtime_error&) {
      continue;  // a map we cannot convert (a Type 1 custom encoding, ...) adds nothing
    }
    FT_Set_Charmap(face_, charmap);
    FT_UInt glyph = 0;
    FT_ULong code = FT_Get_First_Char(face_, &glyph);
    while (true) {
      if (code <= 0xFFFF) {
        map[converter->Convert(static_cast<std::uint32_t>(code))] = glyph;
      } else if (charmap->encoding == FT_ENCODING_UNICODE && code <= 0x10FFFF) {
        map[static_cast<char32_t>(code)] = glyph;
      }
      code = FT_Get_Next_Char(face_, code, &glyph);
      if (glyph == 0) break;
    }
  }
  if (FT_HAS_GLYPH_NAMES(face_)) {
    auto store = CharacterEncodings::Instance();
    // Names outside the list (uni0041, A.sc) stand in only for characters no other glyph has.
    std::map<char32_t, std::uint32_t> derived;
    for (FT_Long glyph = 0; glyph < face_->num_glyphs; ++glyph) {
      const std::string name = GlyphNameLocked(FT_UInt(glyph));
      if (const auto listed = store->FindUnicode(name)) {
        map[*listed] = static_cast<std::uint32_t>(glyph);
      } else if (const auto value = SingleUnicodeOfGlyphName(name); value && *value <= 0xFFFF) {
        derived.emplace(static_cast<char32_t>(*value), static_cast<std::uint32_t>(glyph));
      }
    }
    map.merge(derived);
  }
  return map;
}

const std::map<std::uint16_t, char32_t>& FreeTypeFace::GetTextGlyphMap() {
  const std::map<char32_t, std::uint32_t>& unicodes = GetUnicodeGlyphMap();
  std::lock_guard lock(mutex_);
  if (!textGlyphs_) {
    std::map<std::uint16_t, char32_t> text;
    for (const auto& [unicode, glyph] : unicodes) {
      if (unicode < 0x20 || unicode == 0xA0 || (unicode > 0x2F00 && unicode < 0x2FDF)) continue;
      text.emplace(static_cast<std::uint16_t>(glyph), unicode);
    }
    textGlyphs_ = std::move(text);
  }
  return *textGlyphs_;
}

std::shared_ptr<Graphics::Geometry> FreeTypeFace::LoadOutlineLocked(std::uint32_t glyph, std::size_t& bytes) {
  bytes = 0;
  if (FT_Load_Glyph(face_, glyph, kLoadFlags) != 0 || !face_->glyph || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return nullptr;
  return OutlineToGeometry(face_->glyph->outline, bytes);
}

std::shared_ptr<Graphics::Geometry> FreeTypeFace::GetGlyphOutline(std::uint32_t glyph) {
  GlyphOutlineCache& cache = GlyphOutlineCache::Instance();
  const GlyphOutlineCache::Key key{serial_, glyph};
  if (auto found = cache.Find(key); found.found) return std::move(found.outline);
  std::lock_guard lock(mutex_);
  // Another thread may have loaded it while this one waited for the face.
  if (auto found = cache.Find(key); found.found) return std::move(found.outline);
  std::size_t bytes = 0;
  auto outline = LoadOutlineLocked(glyph, bytes);
  cache.Insert(key, outline, bytes);
  cachedOutlines_ = true;
  return outline;
}

std::shared_ptr<Graphics::Geometry> FreeTypeFace::MakeGlyphFill(std::uint32_t glyph, bool fine) {
  std::shared_ptr<Graphics::Geometry> fill;
  if (const auto outline = GetGlyphOutline(glyph)) {
    // Outlines are made with the nonzero rule that text fills with, so the fill shares the
    // outline's figures (a copy of them for each glyph kept doubled a CJK face's glyph memory);
    // an outline of another rule gets figures of its own.
    fill = std::make_shared<Graphics::Geometry>(*outline);
    if (fill->GetFillRule() != Graphics::FillRule::NonZero) {
      fill = std::make_shared<Graphics::Geometry>();
      outline->SendToSink(fill);
      fill->SetFillRule(Graphics::FillRule::NonZero);
    }
    fill->SetFineCoverage(fine);
    // The same id whenever the outline is loaded again, so that its rasterised sizes stay found.
    fill->SetStableId(glyph < fillIdGlyphs_ ? fillIds_ + std::uint64_t{2} * glyph + (fine ? 1 : 0)
                                            : Graphics::Geometry::NewStableId());
  }
  return GlyphFillFront::Local().Keep(serial_, glyph, fine, std::move(fill));
}

}  // namespace Core
