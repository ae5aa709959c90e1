#pragma once
// Base of the fonts whose character codes are single bytes (Type 1, TrueType, Type 3): the
// font's encoding (code to glyph name) from its Encoding entry, its widths from FirstChar and
// Widths, and the answers every simple font gives from them: width, Unicode through the glyph
// list, the code of a Unicode value, splitting strings into one-byte codes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/fonts/base/glyphable_font_resource.h"
#include "core/fonts/encodings/encoding.h"
#include "core/fonts/encodings/standard_encodings.h"

namespace Core {

class PDFObjectArray;

class SimpleFontResource : public GlyphableFontResource, public StandardEncodings {
 public:
  ~SimpleFontResource() override;

  const Encoding& GetEncoding() const { return *encoding_; }
  // The glyph name of the code's first byte; empty when the encoding does not define it.
  std::string GetGlyphName(std::string_view code) const;

  // One code per byte, in order.
  static std::vector<std::string> SplitCodes(std::string_view codes);

  void MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix, TextChars& chars) override;
  std::string JoinCodes(const TextChars& chars) const override;
  // Widths, then the descriptor's MissingWidth, then 0; text space per unit of font size.
  float GetWidth(std::string_view code) const override;
  // -1000, half the width, the ascent.
  VerticalMetrics GetVerticalMetrics(std::string_view code) const override;
  // The lowest code the encoding defines; "!" when it defines none.
  std::string GetFirstCode() const override;
  bool IsEmbeddingRequired() const override;
  void SetEmbeddingRequired(bool required) override;
  void AddUsedCodes(const std::vector<std::string>& codes) override;
  std::set<std::string> GetUsedCodes() const;
  std::string EncodeUnicodeByEncoding(char16_t unit) const override;
  // The first UTF-16 unit of DecodeTextByEncoding's text; 0 when there is none.
  std::uint16_t DecodeUnicodeByEncoding(std::string_view code) const override;
  // The text of the code's glyph name by the glyph-name rules (GlyphNameToCodePoints).
  std::u16string DecodeTextByEncoding(std::string_view code) const override;
  std::string GetEncodingKey() const override { return "Encoding"; }
  void LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) override;
  // Raises std::runtime_error "only Type1 font can have default widths".
  void LoadStandardWidths(const std::shared_ptr<FontDescription>& description, const PDFObjectName* baseFont) override;
  // Brings the widths to text space and, as the last step of loading, reads the text of every code
  // once from its glyph name.
  void TransformMetrics(const Math::Matrix& matrix) override;

  // Which named base encodings the kind accepts (StandardEncodings' mask bits).
  virtual unsigned GetAllowedBaseEncodings() const = 0;
  // The code of a byte string: its first byte, 0 when empty.
  virtual std::uint8_t GetCode(std::string_view code) const;
  // Runs on a base encoding chosen by name inside an encoding dictionary.
  virtual void CompleteEncoding(Encoding& encoding) const;
  // The base of an encoding dictionary without BaseEncoding: StandardEncoding here.
  virtual Encoding GetBuiltinEncoding(const std::shared_ptr<FontDescription>& description);
  virtual bool HasFontProgram() const { return false; }
  // Whether GetWidth falls back to advances of a program, so that a font without widths of its own
  // and without a standard font's still measures.
  virtual bool HasProgramWidths() const { return false; }
  virtual std::string GetProgramFontName() const { return {}; }

  // The encoding an Encoding entry describes. Raises std::runtime_error "Bad Encoding entry in Font
  // dictionary", "Bad encoding type" or "Bad object type".
  Encoding ReadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                        IObjectSource* file);
  Encoding LoadEncodingDictionary(const std::shared_ptr<FontDescription>& description,
                                  const PDFObjectDictionary& encoding, IObjectSource* file);
  Encoding LoadBaseEncoding(const std::shared_ptr<FontDescription>& description, const PDFObjectDictionary& encoding,
                            IObjectSource* file);
  // Code to glyph name; a code is taken modulo 256 and names run on from it, 255 wrapping to 0.
  static Encoding ParseDifferences(const PDFObjectArray& differences, IObjectSource* file);

 protected:
  explicit SimpleFontResource(CFree_Type* freeType);

  void ReleaseData() override;

  // The Widths entry of the code, else the missing width; 0 without either.
  float WidthFromTables(std::string_view code) const;

  // The encoding of the font's own.
  void SetEncoding(Encoding encoding);
  // An encoding held elsewhere for the process (a standard table, a standard face's own), shared
  // instead of copied: a producer that repeats a font's dictionary on every page loads it again
  // for each page.
  void ShareEncoding(std::shared_ptr<const Encoding> encoding);
  // A process-wide table held without a copy.
  static std::shared_ptr<const Encoding> Shared(const Encoding& table);

  // Never null.
  std::shared_ptr<const Encoding> encoding_ = Shared(Empty());
  std::int32_t firstChar_ = 0;
  std::vector<float> widths_;

 private:
  // The character of each code whose glyph name stands for one, as the last load left the
  // encoding: a code point, so that names beyond U+FFFF keep their value; 0 for none.
  std::array<char32_t, 256> unicodeOfCode_{};
  // The codes whose names stand for several characters (f_f, uni00410042), as UTF-16.
  std::map<std::uint8_t, std::u16string> textOfCode_;
  mutable std::mutex usedMutex_;
  bool embeddingRequired_ = false;
  std::set<std::string> usedCodes_;
};

}  // namespace Core
