/*
 * Loads the CFF or OpenType program of a descendant font into a face, and at save writes the used
 * glyphs back as a subset. GetPDFObject draws on the used CIDs gathered earlier and on the face
 * and description set at load, then hands its finished descriptor to WriteCreatedFont.
 */
#include "core/fonts/cid/type0_cid_font_resource.h"

#include "core/document/document/repository.h"
#include "core/fonts/cid/new_text_font_builder.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/subset/cid_cff_builder.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void Type0CIDFontResource::LoadFontProgram(const PDFObjectDictionary&, Repository*,
                                           const std::shared_ptr<FontDescription>& description) {
  switch (description->FontFileKind) {
    case EFPK_CIDFontType0C:
    case EFPK_OpenType:
      if (description->FontFile && GetFreeType()) {
        SetFace(GetFreeType()->CreateFaceFromMemory(description->FontFile));
        // A program that is present but gives no face is marked unloaded; Type0FontResource reads
        // that mark to look for an installed font by characters.
        SetProgramUnloaded(!GetFace());
      }
      break;
    case EFPK_None: SetProgramSource(2); break;
    default: throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  }
}

void Type0CIDFontResource::LoadEncoding(const std::shared_ptr<FontDescription>&, const PDFObject&, IObjectSource*) {
  throw CFont_Exception(ObjectError::CannotLoad, "CIDFontType0 cant have encoding. (CIDToGIDMap)");
}

std::unique_ptr<PDFObject> Type0CIDFontResource::GetPDFObject(Repository* repository) {
  if (!IsEmbeddingRequired()) return CIDFontResource::GetPDFObject(repository);
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  if (!file || !GetDescription()) throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  std::unique_ptr<PDFObjectDictionary> descriptor = MakeWrittenDescriptor();
  // With no face, or one that may not be embedded, the descriptor goes out without FontFile3 and
  // the font is still written.
  if (GetFace() && NewTextFontBuilder::IsEmbeddable(*GetFace())) {
    std::set<std::uint32_t> glyphs;
    // A set, so that CIDs sharing a glyph add it once and the glyphs come out in ascending order.
    for (std::uint32_t cid : GetUsedCIDs()) glyphs.insert(CIDToGID(cid));
    std::vector<std::uint8_t> program =
        CidCffBuilder::Build(*GetFace(), GetSubsetTag() + "+" + GetDescription()->FontName, glyphs);
    if (program.empty()) throw CFont_Exception(ObjectError::CannotSave, "The font program could not be subset.");
    auto stream = std::make_shared<PDFObjectStream>();
    stream->Set("Subtype", PDFObjectName("CIDFontType0C"));
    stream->SetData(std::move(program));
    // The bytes are plain CFF with no filter applied, hence Decoded.
    stream->SetState(StreamState::Decoded);
    stream->SetReleasable(false);
    descriptor->Set("FontFile3", *file->AddIndirectObject(stream));
  }
  return WriteCreatedFont(*repository, "CIDFontType0", std::move(descriptor));
}

}  // namespace Core
