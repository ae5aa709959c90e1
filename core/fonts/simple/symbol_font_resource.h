#pragma once
// Base of the simple fonts drawn from a font program opened through FreeType (TrueType and
// Type 1): it holds the face and answers from it the width of a code the dictionary leaves
// without one, the names the font is known by and its style.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/fonts/simple/simple_font_resource.h"

namespace Core {

class FreeTypeFace;

class SymbolFontResource : public SimpleFontResource {
 public:
  ~SymbolFontResource() override;

  const std::shared_ptr<FreeTypeFace>& GetFace() const { return face_; }

  // The face's family name (else the cached family) and styled name, without subset tags.
  std::set<std::string> GetFontNames() const override;
  // The simple font's width; when that is exactly 0, the program's advance of the code's glyph.
  float GetWidth(std::string_view code) const override;
  // The face's bold and italic flags, else the style the names end with; computed once.
  std::int32_t GetStyle() override;
  std::int32_t GetStyleFromNames() const;
  // The code's glyph is one of the program's and not glyph 0, and the font's encoding has a code for
  // the character.
  bool CanEncode(char32_t character) const override;
  bool HasProgramWidths() const override { return face_ != nullptr; }
  // A copy of the description of the standard font of the name or of its Arial, TimesNewRoman or
  // CourierNew alias. Raises std::runtime_error "Not standard font.".
  std::shared_ptr<FontDescription> GetStandardDescription(const PDFObjectName* baseFont) override;
  // That font's width of each code's glyph name, else the description's MissingWidth. Raises
  // std::runtime_error "Not standard font.".
  void LoadStandardWidths(const std::shared_ptr<FontDescription>& description, const PDFObjectName* baseFont) override;

  // The face's glyphs of the phrase's characters (BuildPhraseOutline); empty without a face.
  std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase& phrase) override;
  std::shared_ptr<FreeTypeFace> GetPhraseFace() const override { return face_; }
  void DrawPhrase(const DrawContext& context, const CPhrase& phrase) override { DrawPhraseOutline(context, phrase); }

 protected:
  explicit SymbolFontResource(CFree_Type* freeType);

  void ReleaseData() override;
  void SetFace(std::shared_ptr<FreeTypeFace> face) { face_ = std::move(face); }
  // The substitute program for this font: Times when the description says serif, else Helvetica,
  // in the font's style. Empty when that substitute is not installed.
  std::shared_ptr<FreeTypeFace> OpenSubstitute(const FontDescription* description);

 private:
  // The program's advance of a glyph in thousandths of an em, cached per glyph.
  float GlyphAdvance(std::uint32_t glyph) const;

  std::shared_ptr<FreeTypeFace> face_;
  mutable std::mutex widthMutex_;
  mutable std::map<std::uint32_t, float> glyphWidthCache_;
};

}  // namespace Core
