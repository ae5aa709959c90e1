#pragma once
// A CIDFontType2 descendant: TrueType-based, glyph index through its CIDToGIDMap. A font that the
// program created writes itself back at save: its dictionary, its descriptor, the W array and the
// TrueType program subset to the glyphs of the used CIDs.

#include "core/fonts/cid/cid_font_resource.h"
#include "core/fonts/cid/cid_to_gid_map.h"

namespace Core {

class PDFObjectDictionary;
class SystemFonts;

class Type2CIDFontResource : public CIDFontResource {
 public:
  // `systemFonts` finds installed fonts for a font without an embedded program; may be null.
  explicit Type2CIDFontResource(CFree_Type* freeType, const SystemFonts* systemFonts = nullptr)
      : CIDFontResource(freeType), systemFonts_(systemFonts) {}

  bool IsSubtype(std::string_view name) const override { return name == "CIDFontType2"; }
  std::int32_t GetProgramKind() const override { return EFPT_TrueType; }
  std::uint32_t CIDToGID(std::uint32_t cid) const override {
    return HasSubstitute() ? SubstituteGlyph(cid) : cidToGid_.ToGlyph(cid);
  }
  const CidToGidMap& GetCidToGidMap() const { return cidToGid_; }

  // FontFile2 (or OpenType), else the installed font of the font's name. Without either the font
  // has no face and draws nothing.
  void LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                       const std::shared_ptr<FontDescription>& description) override;
  void LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                    IObjectSource* file) override;

  // The descriptor of a written font: names, flags and angle from the face, the subset program.
  // Raises std::runtime_error when the program cannot be subset.
  std::unique_ptr<PDFObjectDictionary> WriteFontDescriptor(Repository& repository);

 protected:
  std::unique_ptr<PDFObject> GetPDFObject(Repository* repository) override;
  void ReleaseData() override;

 private:
  const SystemFonts* systemFonts_;
  CidToGidMap cidToGid_;
};

}  // namespace Core
