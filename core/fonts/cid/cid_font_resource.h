#pragma once
// The descendant CIDFont of a Type 0 font: the font program's face, the widths (DW/W) and
// vertical metrics (DW2/W2), and the CIDs that the program's own text uses. It is only reached
// through its Type 0 parent, so the per-code operations of a font are unsupported here
// (std::logic_error).

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/fonts/base/glyphable_font_resource.h"
#include "core/fonts/cid/cid_metrics.h"

namespace Core {

class FreeTypeFace;
class PDFObjectDictionary;

class CIDFontResource : public GlyphableFontResource {
 public:
  ~CIDFontResource() override;

  const std::shared_ptr<FreeTypeFace>& GetFace() const { return face_; }
  const CidMetrics& GetMetrics() const { return metrics_; }
  const std::set<std::uint32_t>& GetUsedCIDs() const { return usedCIDs_; }
  void AddUsedCIDs(const std::set<std::uint32_t>& cids);
  // Six capital letters hashed from the used CIDs.
  std::string GetSubsetTag() const;
  // The glyph index of a CID in the face.
  virtual std::uint32_t CIDToGID(std::uint32_t cid) const = 0;
  // An installed font that draws the CIDs of a font without a program of its own, with the glyph
  // of each CID in it (through the CID's Unicode value); CIDToGID answers from that table.
  void SetSubstitute(std::shared_ptr<FreeTypeFace> face, std::shared_ptr<const std::vector<std::uint32_t>> glyphs);
  bool HasSubstitute() const { return substituteGlyphs_ != nullptr; }
  // Whether the font's embedded program was there but could not be loaded; the parent, which
  // knows the characters, looks for a substitute and names the repair.
  bool IsProgramUnloaded() const { return programUnloaded_; }

  void MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix, TextChars& chars) override;
  std::string JoinCodes(const TextChars& chars) const override;
  float GetWidth(std::string_view code) const override;
  std::int32_t GetGlyphIndex(std::string_view code) const override;
  VerticalMetrics GetVerticalMetrics(std::string_view code) const override;
  std::string GetFirstCode() const override;
  std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase& phrase) override;
  void DrawPhrase(const DrawContext& context, const CPhrase& phrase) override;
  void AddUsedCodes(const std::vector<std::string>& codes) override;
  std::string EncodeUnicodeByEncoding(char16_t unit) const override;
  std::uint16_t DecodeUnicodeByEncoding(std::string_view code) const override;

  // 3 bold italic, 2 italic, 1 bold from the face's style flags, else from the names; cached.
  std::int32_t GetStyle() override;
  bool IsEmbeddingRequired() const override { return embeddingRequired_; }
  void SetEmbeddingRequired(bool required) override { embeddingRequired_ = required; }

  std::shared_ptr<FontDescription> GetStandardDescription(const PDFObjectName* baseFont) override;
  std::string GetEncodingKey() const override { return "CIDToGIDMap"; }
  void LoadBuiltinEncoding(const std::shared_ptr<FontDescription>&) override {}
  void LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) override;
  void LoadStandardWidths(const std::shared_ptr<FontDescription>& description, const PDFObjectName* baseFont) override;
  void TransformMetrics(const Math::Matrix& matrix) override;

 protected:
  explicit CIDFontResource(CFree_Type* freeType);
  // The parent releases its descendant's data with its own.
  friend class Type0FontResource;

  void ReleaseData() override;
  void SetFace(std::shared_ptr<FreeTypeFace> face) { face_ = std::move(face); }
  void SetProgramUnloaded(bool unloaded) { programUnloaded_ = unloaded; }

  // For a font the program created, written back at save: the descriptor of the subset (names,
  // flags and angle from the face) without its program, ...
  std::unique_ptr<PDFObjectDictionary> MakeWrittenDescriptor() const;
  // ... and the font of `subtype` with that descriptor and the widths of the used CIDs, put in
  // place of the font's own object. Raises std::runtime_error without a file or description.
  std::unique_ptr<PDFObject> WriteCreatedFont(Repository& repository, const char* subtype,
                                              std::unique_ptr<PDFObjectDictionary> descriptor);

 protected:
  // The substitute's glyph of the CID; 0 for a CID it lacks.
  std::uint32_t SubstituteGlyph(std::uint32_t cid) const {
    return cid < substituteGlyphs_->size() ? (*substituteGlyphs_)[cid] : 0;
  }

 private:
  std::int32_t GetStyleFromNames() const;

  std::shared_ptr<FreeTypeFace> face_;
  CidMetrics metrics_;
  bool embeddingRequired_ = false;
  std::set<std::uint32_t> usedCIDs_;
  std::shared_ptr<const std::vector<std::uint32_t>> substituteGlyphs_;
  bool programUnloaded_ = false;
};

}  // namespace Core
