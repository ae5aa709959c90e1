#pragma once
// A font dictionary of Subtype Type1 or MMType1 (and of any Subtype the factory does not know):
// single-byte codes drawn from a Type 1, CFF or OpenType program (the embedded one, a standard
// font's own program, an installed font found by name, or a standard substitute). Codes reach
// glyphs by glyph name through the program's own names.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/fonts/simple/symbol_font_resource.h"

namespace Core {

// The face's glyph names in glyph order, with a hashed index from name to the first glyph of it.
class Type1Encoding {
 public:
  Type1Encoding() = default;
  explicit Type1Encoding(std::vector<std::string> names);
  Type1Encoding(const Type1Encoding&) = delete;
  Type1Encoding& operator=(const Type1Encoding&) = delete;

  const std::vector<std::string>& Names() const { return names_; }
  // The first glyph of that name; nothing when the program has none.
  std::optional<std::uint32_t> Find(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string_view, std::uint32_t> index_;
};

class Type1FontResource : public SymbolFontResource {
 public:
  explicit Type1FontResource(CFree_Type* freeType);
  ~Type1FontResource() override;

  const std::shared_ptr<const Type1Encoding>& GetGlyphNames() const { return glyphNames_; }

  // The glyph of the code's glyph name (".notdef" for an undefined code); 0 when the program has
  // no glyph of that name.
  std::int32_t GetGlyphIndex(std::string_view code) const override;
  bool IsSubtype(std::string_view name) const override { return name == "Type1" || name == "MMType1"; }
  std::int32_t GetProgramKind() const override { return 0; }
  // Raises std::runtime_error "Bad font file." for a program kind the descriptor cannot have.
  void LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                       const std::shared_ptr<FontDescription>& description) override;
  void LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                    IObjectSource* file) override;
  // The program's own encoding.
  void LoadBuiltinEncoding(const std::shared_ptr<FontDescription>& description) override;
  // The StandardEncoding table.
  void LoadStandardEncoding(const std::shared_ptr<FontDescription>& description) override;
  unsigned GetAllowedBaseEncodings() const override { return kAllowMacRoman | kAllowMacExpert | kAllowWinAnsi; }
  // The first byte that is not 0; 0 for an empty string or zero bytes only.
  std::uint8_t GetCode(std::string_view code) const override;
  // The program's encoding for a symbolic font, else StandardEncoding.
  Encoding GetBuiltinEncoding(const std::shared_ptr<FontDescription>& description) override;
  bool HasFontProgram() const override { return GetFace() != nullptr; }
  std::string GetProgramFontName() const override;

 protected:
  void ReleaseData() override;
  // The descriptor's ascent and the face's box top, the smaller when both are non-zero.
  float MeasureAscent() const override;
  // The descriptor's descent and the face's box bottom, the nearer to zero when both are non-zero.
  float MeasureDescent() const override;

 private:
  void TakeGlyphNames();

  std::shared_ptr<const Type1Encoding> glyphNames_;
  // The face is a process-wide standard one, whose names and encoding are read once for all.
  bool standardFace_ = false;
  // The glyph of each code, found through the names once per encoding load.
  std::array<std::int32_t, 256> glyphOfCode_{};
};

}  // namespace Core
