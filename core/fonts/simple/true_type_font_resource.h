#pragma once
// A font dictionary of Subtype TrueType: single-byte codes drawn from a TrueType program (the
// embedded one, an installed font found by name, or a standard substitute). Codes reach glyphs
// through the program's character maps: by glyph name through the (3,1) or (1,0) map, or, for a
// symbolic font, directly through its (3,0) or (1,0) map.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "core/fonts/simple/symbol_font_resource.h"

namespace Core {

class SystemFontTable;

// Code to glyph index of the font's face.
using TrueTypeEncoding = std::map<std::uint8_t, std::uint32_t>;

class TrueTypeFontResource : public SymbolFontResource {
 public:
  explicit TrueTypeFontResource(CFree_Type* freeType);
  ~TrueTypeFontResource() override;

  const std::shared_ptr<const TrueTypeEncoding>& GetCodeToGlyph() const { return codeToGlyph_; }
  // The table a font without program is looked up in; the machine's installed fonts unless set
  // before loading.
  void SetInstalledFonts(const SystemFontTable& fonts) { installedFonts_ = &fonts; }

  // The code's glyph; 0 (.notdef) for a code the map lacks.
  std::int32_t GetGlyphIndex(std::string_view code) const override;
  bool IsSubtype(std::string_view name) const override { return name == "TrueType"; }
  std::int32_t GetProgramKind() const override { return 1; }
  // The standard description, with its program read as a FontFile2.
  std::shared_ptr<FontDescription> GetStandardDescription(const PDFObjectName* baseFont) override;
  void LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                       const std::shared_ptr<FontDescription>& description) override;
  void LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                    IObjectSource* file) override;
  void LoadBuiltinEncoding(const std::shared_ptr<FontDescription>& description) override;
  unsigned GetAllowedBaseEncodings() const override { return kAllowMacRoman | kAllowWinAnsi; }
  // Codes the named base lacks take StandardEncoding's names.
  void CompleteEncoding(Encoding& encoding) const override;

  // The (3,0) map's codes by low byte, else the (1,0) map's. Raises std::runtime_error "Wrong font
  // build-in encoding" when the face has neither.
  TrueTypeEncoding GetBuiltinCodes();
  // Makes `encoding` the font's and finds each name's glyph: through the (3,1) map by its Unicode
  // value, else the (1,0) map by its Mac OS Roman code, else the program's glyph names; a name
  // the map does not reach falls back to the program's glyph names. Raises std::runtime_error
  // "Wrong font build-in encoding" when the face has no usable map and no glyph names.
  void MapNamesToGlyphs(const Encoding& encoding);

 protected:
  void ReleaseData() override;
  // The face's box top (bottom) through the font matrix; the descriptor's without a face.
  float MeasureAscent() const override;
  float MeasureDescent() const override;

 private:
  void SetCodeToGlyph(std::shared_ptr<const TrueTypeEncoding> map);

  std::shared_ptr<const TrueTypeEncoding> codeToGlyph_;
  // The same, by code, for the per-character lookup.
  std::array<std::int32_t, 256> glyphOfCode_{};
  const SystemFontTable* installedFonts_ = nullptr;
};

}  // namespace Core
