#pragma once
// A Type 3 font: a simple font whose glyphs are small content streams (CharProcs) instead of
// outlines, with its own font matrix, font box and optional resources. The glyph procedures are
// parsed once per font, the first time content selects it, and a phrase draws by drawing each
// character's parsed procedure under the font matrix, the text size and the phrase's matrix. As
// other glyphs, a glyph is drawn once per size, origin phase (quarter pixels) and colour mode
// into a small bitmap that later characters reuse. A glyph that declares its box (d1), and one
// without box that sets no colour of its own, paint in the text's fill: their bitmap is the
// coverage the fill goes through. A glyph without box that sets its own colours keeps them.
// On a target that keeps text as text (a printer page), glyphs that paint in the text's fill go
// as glyphs of the font with their text, each drawn once per output document (glyph_run_target.h);
// glyphs in their own colours, and those the target cannot show so, are drawn as above.
// Type 3 phrases have no outline; their bounds are the phrase's own rectangle. A page drawn in
// bands passes over a phrase whose glyphs all come from bitmaps of the cache that reach none of
// the band's rows, without walking its glyphs.
//
// It sits above the content-stream parser, which the glyph procedures go through, and joins the
// font factory through its constructor table (Constructor).
//
// Threads: procedures are parsed without a lock of the font's (parsing takes the document
// repository's lock, and a procedure may select other Type 3 fonts); threads that select the font
// together may each parse it, and the first glyph table made is installed under the font's lock
// and used by all. A procedure that selects its own font (directly or through another Type 3
// font) gets an error there, and drawing such a glyph inside itself draws nothing.

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/content/xobjects/type3_glyph_cache.h"
#include "core/fonts/simple/simple_font_resource.h"
#include "graphics/matrix.h"

namespace Graphics {
class Bitmap;
class Brush;
class Geometry;
class GlyphFont;
class RenderTarget;
}  // namespace Graphics

namespace Core {

class PageElementSequence;
class PageRepository;
class PDFObjectReference;
struct FontConstructors;

class Type3FontResource : public SimpleFontResource {
 public:
  explicit Type3FontResource(CFree_Type* freeType);
  ~Type3FontResource() override;

  // The font factory's constructor of Type 3 fonts.
  static std::function<std::shared_ptr<FontResource>(CFree_Type*)> Constructor();
  // Fills the Type 3 constructor of `constructors`, keeping the others.
  static void AddConstructor(FontConstructors& constructors);
  // How many Type 3 fonts the process has constructed.
  static std::int64_t GetConstructedCount();

  // "Type3_" and the serial number.
  std::string MakeName() const;
  std::int64_t GetSerial() const { return serial_; }
  // Empties the procedures and drops the resources.
  void ClearProcedures();
  // The glyph's position in the glyph table (in name order); the table's size when absent.
  std::int32_t FindGlyph(const std::string& name) const;
  const Math::Rectangle& GetFontBox() const { return fontBox_; }
  std::size_t GetProcedureCount() const { return procedures_.size(); }
  // The parsed procedure at a glyph index; null when there is none.
  std::shared_ptr<PageElementSequence> GetGlyph(std::int32_t index) const;
  std::size_t GetGlyphCount() const;

  // One character per byte, each moving the text matrix by its advance.
  void MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix, TextChars& chars) override;
  std::string JoinCodes(const TextChars& chars) const override;
  // The code's glyph name (".notdef" without one) found in the glyph table.
  std::int32_t GetGlyphIndex(std::string_view code) const override;
  Math::Rectangle GetPhraseBounds(const CPhrase& phrase) override;
  // An empty geometry.
  std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase& phrase) override;
  void DrawPhrase(const DrawContext& context, const CPhrase& phrase) override;
  // The descriptor's family or font name; "Type3_" and the serial without a descriptor.
  FontFamily GetFamily() override;
  std::int32_t GetStyle() override { return 0; }
  bool IsType3() const override { return true; }
  // Parses every procedure once, against the font's resources or else the given ones. A procedure
  // that fails to parse keeps an empty glyph; the others are parsed all the same.
  void UpdateGlyphDescription(PageRepository& repository) override;
  bool IsSubtype(std::string_view name) const override { return name == "Type3"; }
  std::int32_t GetProgramKind() const override { return 2; }
  void CheckBaseFont(const FontDescription&, const PDFObjectName*) override {}
  std::shared_ptr<FontDescription> GetStandardDescription(const PDFObjectName*) override { return nullptr; }
  // FontBBox, FontMatrix, CharProcs (references, by glyph name) and Resources.
  void LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                       const std::shared_ptr<FontDescription>& description) override;
  void LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                    IObjectSource* file) override;
  // Raises std::runtime_error "Type3 font hasn't standard encoding.".
  void LoadBuiltinEncoding(const std::shared_ptr<FontDescription>& description) override;
  // The encoding's glyph name through the glyph list; for a name the list lacks (bitmap fonts
  // name their glyphs freely) the name the base encoding gives the code.
  std::uint16_t DecodeUnicodeByEncoding(std::string_view code) const override;
  Math::Matrix GetFontMatrix() const override { return fontMatrix_; }
  unsigned GetAllowedBaseEncodings() const override { return kAllowMacRoman | kAllowMacExpert | kAllowWinAnsi; }

 protected:
  // The simple font's data, the procedures and the resources; the glyph table stays, with the
  // maps it was parsed against.
  void ReleaseData() override;
  // Without a descriptor ascent: the font box top through the font matrix.
  float MeasureAscent() const override;
  // Without a descriptor descent: the font box bottom through the font matrix.
  float MeasureDescent() const override;

 private:
  // The bounds a procedure declares with d1 (llx, lly, urx, ury) when d1 is its first operator.
  // Only such glyphs are drawn as whole-pixel bitmaps; the others are drawn where they fall.
  using BitmapBounds = std::optional<std::array<float, 4>>;
  struct Glyph {
    std::string name;
    std::shared_ptr<PageElementSequence> sequence;
    BitmapBounds bounds;
    // Set when a procedure without d1 sets a colour; the others paint in the text's fill.
    bool ownColour = false;
  };

  // The glyph table's entry, null when there is none; read without a lock once the table is
  // made, as it never changes after.
  const Glyph* GlyphAt(std::int32_t index) const;
  // The glyph-space box that holds the cached bitmap box (DrawCached) of every glyph of the
  // table, made with the table; unknown when a glyph that draws is never cached, having no box.
  struct CachedBoxes {
    bool known = false;
    std::array<float, 4> box{};
  };
  CachedBoxes MakeCachedBoxes(const std::vector<Glyph>& glyphs) const;
  // Whether the phrase, drawn on a target that writes only some rows, lays every glyph as a
  // cached bitmap (DrawCached) and none of them reach those rows: drawing it would change
  // nothing. `start` is the target's transform at the phrase's start.
  bool MissesWrittenRows(Graphics::RenderTarget& target, const CPhrase& phrase, const Math::Matrix& glyphMatrix,
                         const Graphics::Matrix& start) const;
  // The font box's device extent under one linear part, worked out again only when the part
  // changes: the glyphs of a phrase share it.
  struct FontBoxExtent {
    float a = 0, b = 0, c = 0, d = 0;
    bool made = false;
    std::array<double, 4> extent{};
  };
  // Whether the glyph is drawn as a bitmap placed on whole device pixels: its d1 bounds, through
  // `toDevice`, lie within the font box through it plus two pixels all round, as a cache of
  // glyph bitmaps sized from the font box would hold them.
  bool IsDrawnAsBitmap(const BitmapBounds& bounds, const Graphics::Matrix& toDevice, FontBoxExtent& memo) const;
  // The same for bounds whose extent through `toDevice` (DeviceExtent) is `glyph`.
  bool IsDrawnAsBitmap(const std::array<double, 4>& glyph, const Graphics::Matrix& toDevice, FontBoxExtent& memo) const;

  // A glyph's drawing at one size and origin phase, kept as device pixels: in its own colours, or
  // (a glyph that paints in the text's fill) as the coverage the fill is laid through.
  using CachedGlyph = Type3GlyphCache::Glyph;
  using CacheKey = Type3GlyphCache::Key;
  // Draws the glyph from the cache (making the entry on a miss); false when the glyph is not
  // cached (no box to hold it, too large a size, a transform that is not finite), and then
  // nothing was drawn. `toDevice` is the glyph space to device transform. A glyph in the text's
  // fill is laid as a glyph mask, as the target lays other glyphs' masks; where the target cannot
  // (a fill other than one colour, a soft mask, a layer), its coverage becomes the shape mask
  // the fill is laid through. The target's state is left as it was, but for its transform.
  bool DrawCached(Graphics::RenderTarget& target, const DrawContext& context, std::int32_t index,
                  PageElementSequence& glyph, const Graphics::Matrix& toDevice, const BitmapBounds& bounds,
                  bool ownColour, const std::shared_ptr<Graphics::Brush>& textFill, FontBoxExtent& memo);

  // Adds the glyph's box (its d1 bounds, else the font box) through `toUser` to `boxes`; false,
  // with nothing added, when there is no box.
  bool AddBoxOf(const BitmapBounds& bounds, const Math::Matrix& toUser, Graphics::Geometry& boxes) const;
  // The font as a target that keeps text as text sees it: one for the font's life.
  std::shared_ptr<Graphics::GlyphFont> GetDrawnGlyphFont();

  static std::atomic<std::int64_t> serialCounter_;

  const std::int64_t serial_;
  Math::Rectangle fontBox_;
  Math::Matrix fontMatrix_;
  // By glyph name, in name order.
  std::vector<std::pair<std::string, std::shared_ptr<PDFObjectReference>>> procedures_;
  // A copy of the Resources dictionary; null without one.
  std::shared_ptr<const PDFObject> resources_;
  // The maps the kept glyph table was parsed against (null when it used the content's).
  std::shared_ptr<PageRepository> glyphResources_;
  // The BaseEncoding of the Encoding dictionary; empty without one.
  const Encoding* baseEncoding_ = &Empty();
  Repository* repository_ = nullptr;
  mutable std::mutex glyphLock_;
  // In name order; filled once, and then never changed. Apart from the lock, which a look-up
  // before the table is made writes.
  alignas(64) std::vector<Glyph> glyphs_;
  // Set with glyphs_, and as it, read without a lock once glyphsMade_ is set.
  CachedBoxes cachedBoxes_;
  // The glyph index of each code once the table is made, kUnknownGlyph until first asked: parsing
  // asks for every character. Forgotten when the encoding is loaded again.
  static constexpr std::int32_t kUnknownGlyph = -1;
  mutable std::array<std::atomic<std::int32_t>, 256> glyphOfCode_;
  // Set once glyphs_ holds the table (never set for an empty one).
  std::atomic<bool> glyphsMade_{false};
  std::shared_ptr<Graphics::GlyphFont> drawnGlyphFont_;
  // Drawn glyphs, under the renderer's budget.
  static constexpr std::int64_t kMaxCachedPixels = 512 * 512;
  Type3GlyphCache cache_;
};

}  // namespace Core
