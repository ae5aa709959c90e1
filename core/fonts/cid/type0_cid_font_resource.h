#pragma once
// A CIDFontType0 descendant: CFF-based, glyph index = CID. A font that the program created
// writes itself back at save as a CID-keyed CFF of the used CIDs, whatever the installed face's
// own format (Type 1, CFF or OpenType): each CID stays the face's glyph index.

#include "core/fonts/cid/cid_font_resource.h"

namespace Core {

class Type0CIDFontResource : public CIDFontResource {
 public:
  explicit Type0CIDFontResource(CFree_Type* freeType) : CIDFontResource(freeType) {}

  bool IsSubtype(std::string_view name) const override { return name == "CIDFontType0"; }
  std::int32_t GetProgramKind() const override { return EFPT_Type1OrCFF; }
  std::uint32_t CIDToGID(std::uint32_t cid) const override { return HasSubstitute() ? SubstituteGlyph(cid) : cid; }

  // The embedded CFF or OpenType program. Without one the font gets no face and draws nothing:
  // a Latin substitute's glyph indices have nothing to do with the collection's CIDs.
  void LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                       const std::shared_ptr<FontDescription>& description) override;
  // "CIDFontType0 cant have encoding. (CIDToGIDMap)".
  void LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                    IObjectSource* file) override;

 protected:
  std::unique_ptr<PDFObject> GetPDFObject(Repository* repository) override;
};

}  // namespace Core
