#pragma once
// A composite (Type 0) font: multi-byte codes through its Encoding CMap to CIDs, drawn by one
// descendant CIDFont. Unicode comes from the ToUnicode CMap, else from the predefined
// Registry-Ordering-UCS2 CMap, else from the embedded program's own character map. A font that
// the program created writes itself at save: Type 0 dictionary, descendant, subset program and
// ToUnicode CMap.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "core/fonts/base/font_resource.h"
#include "core/fonts/cmaps/font_cmap.h"

namespace Core {

class CFree_Type;
class CIDFontResource;
class PDFFile;
class SystemFonts;

class Type0FontResource : public FontResource {
 public:
  // `descendantKind` 0 makes a CIDFontType0 descendant, 1 a CIDFontType2 one, anything else none.
  // `systemFonts` (may be null) finds installed fonts for descendants without a program.
  Type0FontResource(std::int32_t descendantKind, CFree_Type* freeType, const SystemFonts* systemFonts = nullptr);
  ~Type0FontResource() override;

  const std::shared_ptr<CIDFontResource>& GetDescendant() const { return descendant_; }
  const FontCMap& GetEncoding() const { return encoding_; }
  const std::shared_ptr<FontCMap>& GetUCS2() const { return ucs2_; }
  const std::string& GetRegistry() const { return registry_; }
  const std::string& GetOrdering() const { return ordering_; }
  std::int32_t GetSupplement() const { return supplement_; }
  const std::set<std::string>& GetUsedCodes() const { return usedCodes_; }
  // The CID of the first code of the bytes; none when they hold no code.
  std::optional<std::uint32_t> GetCID(std::string_view code) const;

  // One character per code of the Encoding CMap, the text matrix moved by each.
  void MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix, TextChars& chars) override;
  std::string JoinCodes(const TextChars& chars) const override;
  // The descendant face's glyphs (BuildPhraseOutline); empty without a face.
  std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase& phrase) override;
  std::shared_ptr<FreeTypeFace> GetPhraseFace() const override;
  void DrawPhrase(const DrawContext& context, const CPhrase& phrase) override { DrawPhraseOutline(context, phrase); }

  bool CanEncode(char32_t character) const override { return CanEncodeUnicode(character); }
  std::set<std::string> GetFontNames() const override;
  float GetWidth(std::string_view code) const override;
  std::int32_t GetGlyphIndex(std::string_view code) const override;
  // In glyph-space units, unscaled: the CID's W2 entry, else DW2 with the position vector's x at
  // half the CID's width (the defaults for bytes without a code).
  VerticalMetrics GetVerticalMetrics(std::string_view code) const override;
  bool IsVertical() const override { return encoding_.GetWMode() != 0; }
  std::string GetFirstCode() const override { return encoding_.GetFirstCode(); }
  float GetAscent() const override;
  float GetDescent() const override;
  bool IsSerif() const override;
  FontFamily GetFamily() override;
  std::int32_t GetStyle() override;
  bool GetSerifFlag() const override;
  bool IsSubset() const override;
  bool IsEmbeddingRequired() const override;
  // Also records the code of U+0020, so that a subset always holds the space.
  void SetEmbeddingRequired(bool required) override;
  void AddUsedCodes(const std::vector<std::string>& codes) override;
  void LoadFontDictionary(const PDFObjectDictionary& font, Repository* repository) override;
  bool IsSubtype(std::string_view name) const override { return name == "Type0"; }
  // Through the UCS2 CMap and the Encoding; empty without a UCS2 CMap and for a character it
  // lacks.
  std::string EncodeUnicodeByEncoding(char16_t unit) const override;
  // Through the UCS2 CMap, else the embedded program's character map reversed; 0 when neither
  // knows the code (never the CID itself).
  std::uint16_t DecodeUnicodeByEncoding(std::string_view code) const override;

 protected:
  std::unique_ptr<PDFObject> GetPDFObject(Repository* repository) override;
  void ReleaseData() override;

 private:
  const std::map<std::uint16_t, std::uint16_t>& GetProgramUnicode() const;
  // For a descendant without a program: an installed font of the character collection, reached
  // CID to Unicode (the UCS2 CMap, else the ToUnicode map through the encoding) to glyph; with
  // `anyFamily` (a program that failed to load), else a general Unicode family of the font's
  // style. Without one the font draws nothing.
  void FindCollectionSubstitute(bool anyFamily);
  // The Unicode value of each CID below 2^16 (0 for none); null without a UCS2 or ToUnicode map.
  std::shared_ptr<std::vector<std::uint32_t>> CIDUnicodes() const;

  const SystemFonts* systemFonts_;
  std::shared_ptr<CIDFontResource> descendant_;
  FontCMap encoding_;
  std::shared_ptr<FontCMap> ucs2_;
  std::string registry_;
  std::string ordering_;
  std::int32_t supplement_ = 0;
  bool embeddingRequired_ = false;
  std::set<std::string> usedCodes_;
  // What the last embedded write went to and how many codes it held: every appearance saved
  // after it that adds no code shares that font instead of writing the program again.
  const PDFFile* writtenTo_ = nullptr;
  std::size_t writtenCodes_ = 0;
  mutable std::once_flag programUnicodeOnce_;
  mutable std::map<std::uint16_t, std::uint16_t> programUnicode_;
};

}  // namespace Core
