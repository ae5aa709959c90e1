#pragma once
// One open font program. Everything comes out in em units (outlines) or thousandths of an em
// (widths, boxes), independent of any font size. Each face has its own lock, held by every
// operation that calls FreeType on it, so different faces load glyphs in parallel; the names
// never change after opening and need no lock. A glyph's outline is kept in the program-wide
// GlyphOutlineCache, within its byte ceiling, and loaded again once dropped; its fills are found
// in the drawing thread's GlyphFillFront without a lock.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "common/math/rectangle.h"
#include "core/fonts/faces/face_names.h"
#include "core/fonts/faces/glyph_fill_front.h"
#include "graphics/geometry.h"
#include "graphics/glyph_font.h"

namespace Core {

class FreeTypeLibrary;

// Whether FreeType reads the face as "TrueType", "Type 1" or "CFF".
bool IsSupportedFaceFormat(FT_Face face);
// TrueType for "TrueType", Type1 for "Type 1" and "CFF"; any other format throws
// CFont_Exception "bad font face type".
FaceType GetFaceType(FT_Face face);

class FreeTypeFace {
 public:
  using CodeTable = std::map<std::uint8_t, std::uint32_t>;

  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace();

  const std::string& GetFamilyName() const { return names_.familyName; }
  const std::string& GetPostScriptName() const { return names_.postScriptName; }
  const std::string& GetFontName() const { return names_.fontName; }
  FaceType GetType() const { return type_; }

  // Advance width in thousandths of an em; nothing when the glyph cannot be loaded.
  std::optional<float> GetGlyphWidth(std::uint32_t glyph);
  // The glyph's name; empty when the face has none for it.
  std::string GetGlyphName(std::uint32_t glyph);
  std::vector<std::string> GetGlyphNames();
  // The widths of the glyphs the Unicode map (else the current map) reaches; glyphs that cannot be
  // loaded are left out.
  std::map<std::uint32_t, float> GetGlyphWidths();
  // The face's box in thousandths of an em; read once when the face opens (the text of every
  // phrase asks for it).
  Math::Rectangle GetFontBBox() const { return fontBBox_; }

  // The index of the first character map with both ids, or -1.
  int FindCharmap(int platformId, int encodingId);
  bool HasSymbolCharmap() { return FindCharmap(3, 0) >= 0; }
  bool HasUnicodeCharmap() { return FindCharmap(3, 1) >= 0; }
  bool HasMacRomanCharmap() { return FindCharmap(1, 0) >= 0; }
  CodeTable GetSymbolCharmapCodes() { return GetCharmapCodes(FindCharmap(3, 0)); }
  CodeTable GetMacRomanCharmapCodes() { return GetCharmapCodes(FindCharmap(1, 0)); }
  // Make that map current; false when the face has none.
  bool SelectUnicodeCharmap() { return SelectCharmap(FindCharmap(3, 1)); }
  bool SelectMacRomanCharmap() { return SelectCharmap(FindCharmap(1, 0)); }
  // Makes the map current and returns its codes (low byte of each code) and glyphs; an empty
  // table for an index the face does not have.
  CodeTable GetCharmapCodes(int charmapIndex);
  // Code (0 to 255) to glyph name, for a Type 1 program's own encoding.
  std::map<std::uint8_t, std::string> GetBuiltinEncoding();
  // Unicode value to glyph, from every character map whose encoding converts (maps of other
  // encodings are skipped), then from the glyph names the glyph list knows, then from the other
  // names that stand for one character (uni0041, A.sc) where nothing else gave that character.
  // Unicode maps give their characters beyond U+FFFF too. Made on the first call and kept for the
  // face's life: a large face's maps take tens of milliseconds, and every field and font that
  // writes text with the face asks.
  const std::map<char32_t, std::uint32_t>& GetUnicodeGlyphMap();
  // Glyph to the lowest code point that reaches it, for writing ToUnicode maps; kept as the above.
  const std::map<std::uint16_t, char32_t>& GetTextGlyphMap();
  // The unhinted outline in em units; empty when the glyph has none or cannot be loaded. Shared
  // with every later caller, who only reads it, while GlyphOutlineCache keeps it; loaded again
  // (the same figures, a new object) after the cache has dropped it.
  std::shared_ptr<Graphics::Geometry> GetGlyphOutline(std::uint32_t glyph);
  // The outline as text fills it: its figures, nonzero winding, fine coverage as asked, and an id
  // of its own for the face's life, so that pixel targets rasterise each size of it once even when
  // the outline is loaded again. A thread gets the same copy while its GlyphFillFront keeps it;
  // other threads get other copies with the same figures and id. Empty as GetGlyphOutline is.
  // Inline for a glyph drawn lately, as text asks once per glyph drawn.
  std::shared_ptr<Graphics::Geometry> GetGlyphFill(std::uint32_t glyph, bool fine) {
    if (const auto* kept = GlyphFillFront::Local().Find(serial_, glyph, fine)) return *kept;
    return MakeGlyphFill(glyph, fine);
  }

  // The program as a render target that keeps text as text opens it again; one object for the
  // face's life, so that such a target embeds the program once.
  std::shared_ptr<Graphics::GlyphFont> GetGlyphFont();

  // The FreeType face, for callers that read it directly; hold Lock() while calling FreeType on it.
  FT_Face GetFace() const { return face_; }
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

 private:
  friend class CFree_Type;
  FreeTypeFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face,
               std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string path);
  void ReadNames();
  void ReadType1Names();
  void ReadTrueTypeNames();

  bool SelectCharmap(int charmapIndex);
  int FindCharmapLocked(int platformId, int encodingId) const;
  std::optional<float> GlyphWidthLocked(std::uint32_t glyph);
  std::string GlyphNameLocked(std::uint32_t glyph) const;
  CodeTable CharmapCodesLocked(int charmapIndex);
  std::map<char32_t, std::uint32_t> UnicodeGlyphMapLocked();

  std::shared_ptr<FreeTypeLibrary> library_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::string path_;  // of a face opened from a file
  FT_Face face_;
  Math::Rectangle fontBBox_;
  FaceType type_ = FaceType::Type1;
  FaceNames names_;
  // GetGlyphFill for a glyph not in this thread's front.
  std::shared_ptr<Graphics::Geometry> MakeGlyphFill(std::uint32_t glyph, bool fine);
  // Under mutex_: the glyph's outline read from the program, and what it takes in bytes.
  std::shared_ptr<Graphics::Geometry> LoadOutlineLocked(std::uint32_t glyph, std::size_t& bytes);

  // This face among all faces of the process, for the caches shared by every face.
  const std::uint64_t serial_;
  // The fills' ids: the first of two per glyph of the face (coarse, fine), taken when it opens.
  std::uint64_t fillIds_ = 0;
  std::uint32_t fillIdGlyphs_ = 0;
  std::mutex mutex_;
  // Under mutex_: the two maps above, once made; never changed after.
  std::optional<std::map<char32_t, std::uint32_t>> unicodeGlyphs_;
  std::optional<std::map<std::uint16_t, char32_t>> textGlyphs_;
  std::shared_ptr<Graphics::GlyphFont> glyphFont_;
  // Under mutex_: whether an outline of this face went into GlyphOutlineCache.
  bool cachedOutlines_ = false;
};

}  // namespace Core
