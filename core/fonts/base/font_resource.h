#pragma once
// Every font that page content, a form or an annotation uses: a page resource of kind Font,
// created once per font object by the document's font repository (font_repository.h), loaded
// once and shared by every page, phrase and text state that names it.
//
// The root of the font classes: the operations every font class answers, the load sequence
// (DoLoad: keep the dictionary, read ToUnicode, LoadFontDictionary), the Unicode hooks that prefer
// the ToUnicode map over the font's encoding, and the caches of space width, family and style.
//
// Widths, ascent and descent are in text space per unit of font size. Character codes travel as
// byte strings (one byte per code for simple fonts, the CMap's code bytes for Type 0 fonts).
// A character to encode is one code point; the encodings answer for UTF-16 units, so a character
// beyond U+FFFF has a code only by the ToUnicode map (as a surrogate pair).
//
// Threads: loading runs under the document repository's lock. After loading, a font is read by
// any number of render workers: the lazy caches fill under the font's own lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/content/resources/resource.h"
#include "core/fonts/base/font_family.h"

namespace Graphics {
class Brush;
class Geometry;
class RenderTarget;
struct StrokeParameters;
}  // namespace Graphics

namespace Core {

class CPhrase;
class DrawContext;
class FontCMap;
class FreeTypeFace;
class IObjectSource;
class PageRepository;
class PDFObjectDictionary;
class TextChars;
class TextState;

// Glyph metrics of vertical writing, in text space per unit of font size.
struct VerticalMetrics {
  float w1y = 0;
  float vx = 0;
  float vy = 0;
};

class FontResource : public Resource {
 public:
  ~FontResource() override;

  // The first unit of GetUnicodeText; 0 when there is none.
  std::uint16_t GetUnicode(std::string_view code) const;
  // The ToUnicode map's whole text for the code (a ligature keeps every unit); for a code the map
  // lacks, or without a map, DecodeTextByEncoding's text.
  std::u16string GetUnicodeText(std::string_view code) const;
  // The code of the character by the ToUnicode map, else by the encoding; one zero byte when none.
  std::string EncodeUnicode(char32_t character) const;
  bool CanEncodeUnicode(char32_t character) const;
  // The width of the code of U+0020, computed once it is not 0.
  float GetSpaceWidth();

  const std::shared_ptr<FontCMap>& GetToUnicode() const { return toUnicode_; }
  // The copy of the font dictionary the font was loaded from; empty before loading.
  const std::shared_ptr<PDFObject>& GetFontObject() const { return fontObject_; }
  // 0 the font's own program, 1 an installed font found by name, 2 a substitute.
  std::int32_t GetProgramSource() const { return programSource_; }

  // Appends to `chars` one character per code of `codes`; moves the text matrix by each
  // character's displacement.
  virtual void MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix,
                         TextChars& chars) = 0;
  // The codes of the characters, concatenated in order.
  virtual std::string JoinCodes(const TextChars& chars) const = 0;
  virtual bool CanEncode(char32_t character) const;
  virtual std::set<std::string> GetFontNames() const;
  virtual float GetWidth(std::string_view code) const = 0;
  virtual std::int32_t GetGlyphIndex(std::string_view code) const = 0;
  virtual VerticalMetrics GetVerticalMetrics(std::string_view code) const = 0;
  virtual bool IsVertical() const;
  virtual std::string GetFirstCode() const = 0;
  virtual float GetAscent() const = 0;
  virtual float GetDescent() const = 0;
  virtual bool IsSerif() const = 0;
  // The box of the phrase's outline in the phrase's user space (PhraseBounds below).
  virtual Math::Rectangle GetPhraseBounds(const CPhrase& phrase);
  // The phrase's glyphs placed by its text matrix.
  virtual std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase& phrase) = 0;
  // The face GetPhraseOutline takes the glyphs from, when it builds them with BuildPhraseOutline;
  // empty otherwise.
  virtual std::shared_ptr<FreeTypeFace> GetPhraseFace() const { return nullptr; }
  virtual void DrawPhrase(const DrawContext& context, const CPhrase& phrase) = 0;
  virtual FontFamily GetFamily() = 0;
  // 0 regular, 1 bold, 2 italic, 3 bold italic.
  virtual std::int32_t GetStyle() = 0;
  virtual bool GetSerifFlag() const = 0;
  virtual bool IsType3() const;
  // Raises std::logic_error "UpdateGlyphDescription called for non Type3 font." but for Type 3.
  virtual void UpdateGlyphDescription(PageRepository& repository);
  virtual bool IsSubset() const = 0;
  virtual bool IsEmbeddingRequired() const = 0;
  virtual void SetEmbeddingRequired(bool required) = 0;
  virtual void AddUsedCodes(const std::vector<std::string>& codes) = 0;
  // Reads the font dictionary (resolved) once ToUnicode is read.
  virtual void LoadFontDictionary(const PDFObjectDictionary& font, Repository* repository) = 0;
  virtual bool IsSubtype(std::string_view name) const = 0;
  // Empty when the encoding has no code for the character.
  virtual std::string EncodeUnicodeByEncoding(char16_t unit) const = 0;
  virtual std::uint16_t DecodeUnicodeByEncoding(std::string_view code) const = 0;
  // The whole text the encoding gives the code (a glyph name may stand for several characters or
  // for one beyond U+FFFF); here DecodeUnicodeByEncoding's unit, empty when that is 0.
  virtual std::u16string DecodeTextByEncoding(std::string_view code) const;

  // The bounds that GetPhraseBounds answers for an outline built under the text matrix T, drawn
  // under the element matrix M: the outline's box under T⁻¹·M, bottom-up.
  static Math::Rectangle PhraseBounds(const Graphics::Geometry* outline, const Math::Matrix& textMatrix,
                                      const Math::Matrix& elementMatrix);

  // What DrawPhrase of the outline fonts does with the phrase's outline (built under the text
  // matrix T): under the target's saved state, the transform times T⁻¹·M (M the phrase's element
  // matrix), then by the low two bits of the render mode fill (0), stroke (1), both (2) or
  // nothing (3).
  static void DrawOutline(const DrawContext& context, const std::shared_ptr<Graphics::Geometry>& outline,
                          const Math::Matrix& textMatrix, const Math::Matrix& elementMatrix, std::int32_t renderMode,
                          const std::shared_ptr<Graphics::Brush>& fill, const std::shared_ptr<Graphics::Brush>& stroke,
                          float lineWidth, const Graphics::StrokeParameters& strokeParameters);

 protected:
  FontResource();

  // The drawing of the outline fonts: GetPhraseOutline filled (nonzero winding) and stroked by
  // DrawOutline with the phrase's brushes, line width and stroke parameters.
  void DrawPhraseOutline(const DrawContext& context, const CPhrase& phrase);
  // A plain fill with one colour on pixels goes glyph by glyph (FreeTypeFace::GetGlyphFill), so
  // that each glyph size is rasterised once; false, with nothing drawn, for any other drawing.
  bool DrawGlyphFills(const DrawContext& context, const CPhrase& phrase);
  // For a horizontal phrase whose text runs along a bitmap's pixel rows: moves the target so
  // that the phrase's baseline lies on a whole pixel row, as glyphs rasterised at their size sit;
  // thin strokes at small sizes then keep their darkness.
  static void SnapBaseline(Graphics::RenderTarget& target, const CPhrase& phrase);
  // The outline to fill on `target`: on pixels, text smaller than 20 pixels to the em is filled
  // with fine coverage (a copy of the outline); otherwise `outline` itself.
  static bool IsSmallText(Graphics::RenderTarget& target, const CPhrase& phrase);
  static std::shared_ptr<Graphics::Geometry> FineSmallText(Graphics::RenderTarget& target, const CPhrase& phrase,
                                                           const std::shared_ptr<Graphics::Geometry>& outline);

  // The object that stands for the font in a resources dictionary: its reference, else a copy
  // of the dictionary it was loaded from.
  virtual std::unique_ptr<PDFObject> GetPDFObject(Repository* repository);
  // Drops what LoadFontDictionary built; the ToUnicode map and the caches stay.
  virtual void ReleaseData() = 0;

  // The caches, filled once under the font's lock by `compute`.
  template <class Compute>
  FontFamily CachedFamily(Compute compute) {
    std::lock_guard lock(cacheMutex_);
    if (familyName_.empty()) {
      FontFamily family = compute();
      familyName_ = std::move(family.name);
      programKind_ = family.programKind;
    }
    return {familyName_, programKind_};
  }
  template <class Compute>
  std::int32_t CachedStyle(Compute compute) {
    std::lock_guard lock(cacheMutex_);
    if (style_ < 0) style_ = compute();
    return style_;
  }
  void SetProgramSource(std::int32_t source) { programSource_ = source; }
  // Lists in the file's repairs, once per font and role, the slips a CMap's text was read past:
  // `entry` is the font dictionary's value (a reference names its object), `role` what the map
  // serves as ("ToUnicode map", "Encoding CMap").
  enum class CMapRole { ToUnicode = 1, Encoding = 2 };
  void NoteCMapRepairs(const FontCMap& cmap, const PDFObject& entry, Repository* repository, CMapRole role);

 private:
  // A copy of the font dictionary whose descriptors (its own, or its descendant's with
  // `descend`) name no font program; null when none named one.
  static std::shared_ptr<PDFObjectDictionary> WithoutPrograms(const PDFObjectDictionary& font, IObjectSource* file,
                                                              bool descend);
  void DoLoad(const PDFObject& object, Repository* repository) final;
  // EncodeUnicode's code; empty when there is none.
  std::string CodeOfCharacter(char32_t character) const;
  std::unique_ptr<PDFObject> DoSave(Repository* repository) final { return GetPDFObject(repository); }
  void DoUnload() final { ReleaseData(); }

  std::shared_ptr<FontCMap> toUnicode_;
  std::shared_ptr<PDFObject> fontObject_;
  // The dictionary read in place of the font's own when that one could not be used as stored (a
  // BaseFont given as a string, a program that cannot be loaded); kept while the font is.
  std::shared_ptr<PDFObjectDictionary> readAs_;
  std::mutex cacheMutex_;
  std::string familyName_;
  std::int32_t programKind_ = EFPT_Type1OrCFF;
  std::int32_t style_ = -1;
  std::int32_t programSource_ = 0;
  float spaceWidth_ = 0;
  // The CMapRole bits already listed: a font is loaded again after it was let go.
  unsigned notedCMapRepairs_ = 0;
};

}  // namespace Core
