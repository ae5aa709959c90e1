#pragma once
// Base of every font with its own glyphs: the simple fonts (Type 1, TrueType, Type 3) and the
// descendant CID fonts of Type 0 fonts. It keeps the BaseFont name and the font descriptor and
// reads a font dictionary in a fixed order (name, descriptor, program, encoding, widths, matrix),
// each step an operation that the font kinds fill in.

#include <memory>
#include <string>

#include "core/fonts/base/font_description.h"
#include "core/fonts/base/font_resource.h"

namespace Core {

class CFree_Type;
class IObjectSource;
class PDFObjectName;

class GlyphableFontResource : public FontResource {
 public:
  ~GlyphableFontResource() override;

  const std::string& GetBaseFont() const { return baseFont_; }
  const std::shared_ptr<FontDescription>& GetDescription() const { return description_; }
  CFree_Type* GetFreeType() const { return freeType_; }

  // MeasureAscent and MeasureDescent, kept from the end of the load: text layout asks for them
  // per word. While loading (and once let go) they are measured on every call.
  float GetAscent() const override;
  float GetDescent() const override;
  bool IsSerif() const override;
  // The descriptor's family, else its font name, with GetProgramKind; cached once found.
  FontFamily GetFamily() override;
  // False without a descriptor.
  bool GetSerifFlag() const override;
  // A BaseFont whose seventh character is "+" (a six-letter subset tag).
  bool IsSubset() const override;
  void LoadFontDictionary(const PDFObjectDictionary& font, Repository* repository) override;

  // 0 Type 1 or CFF program, 1 TrueType, 2 Type 3.
  virtual std::int32_t GetProgramKind() const = 0;
  // Raises std::runtime_error "font without BaseFont entry" when the name is missing.
  virtual void CheckBaseFont(const FontDescription& description, const PDFObjectName* baseFont);
  // The built-in description of a standard font; `baseFont` may be null.
  virtual std::shared_ptr<FontDescription> GetStandardDescription(const PDFObjectName* baseFont) = 0;
  virtual void LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                               const std::shared_ptr<FontDescription>& description) = 0;
  // The key of the encoding entry: "Encoding" for simple fonts, "CIDToGIDMap" for CID fonts.
  virtual std::string GetEncodingKey() const = 0;
  virtual void LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                            IObjectSource* file) = 0;
  virtual void LoadBuiltinEncoding(const std::shared_ptr<FontDescription>& description) = 0;
  // An encoding entry that names StandardEncoding; the built-in encoding unless the kind knows
  // better.
  virtual void LoadStandardEncoding(const std::shared_ptr<FontDescription>& description);
  virtual void LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) = 0;
  virtual void LoadStandardWidths(const std::shared_ptr<FontDescription>& description,
                                  const PDFObjectName* baseFont) = 0;
  // [0.001 0 0 0.001 0 0].
  virtual Math::Matrix GetFontMatrix() const;
  // Scales the stored widths into text space per unit of font size.
  virtual void TransformMetrics(const Math::Matrix& matrix) = 0;

 protected:
  // Lists among the file's repairs that the font's embedded program could not be loaded, and
  // what draws in its place (`outcome`, such as "drawn with the standard substitute"); its text
  // is still read through its encoding and ToUnicode map.
  void NoteUnloadedProgram(Repository* repository, const std::string& outcome) const;
  explicit GlyphableFontResource(CFree_Type* freeType);

  // Drops the descriptor and the kept metrics; the BaseFont name stays.
  void ReleaseData() override;

  // The descriptor's ascent (else its box's top) through the font matrix.
  virtual float MeasureAscent() const;
  // The descriptor's descent (else its box's bottom), negative when MeasureAscent is positive,
  // through the font matrix.
  virtual float MeasureDescent() const;

 private:
  CFree_Type* freeType_;
  std::string baseFont_;
  std::shared_ptr<FontDescription> description_;
  // Written only while loading and letting go, which the repository's lock keeps apart from the
  // readers, as it does the descriptor.
  bool measured_ = false;
  float ascent_ = 0;
  float descent_ = 0;
};

}  // namespace Core
