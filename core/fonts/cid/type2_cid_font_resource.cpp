/*
 * Finds a face for a TrueType-based descendant, in its embedded program or among the installed
 * fonts, and writes a created font with a subset program. LoadEncoding fills the map that CIDToGID
 * reads when no substitute is set, so it must be loaded before the used CIDs are turned into
 * glyphs at save. GetPDFObject runs WriteFontDescriptor and has the result wrapped in the font
 * dictionary.
 */
#include "core/fonts/cid/type2_cid_font_resource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/document/document/repository.h"
#include "core/fonts/cid/new_text_font_builder.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/subset/font_subsetter.h"
#include "core/fonts/system/system_fonts.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void Type2CIDFontResource::LoadFontProgram(const PDFObjectDictionary&, Repository*,
                                           const std::shared_ptr<FontDescription>& description) {
  switch (description->FontFileKind) {
    case EFPK_TrueType:
    case EFPK_OpenType:
      if (description->FontFile && GetFreeType()) {
        SetFace(GetFreeType()->CreateFaceFromMemory(description->FontFile));
        SetProgramUnloaded(!GetFace());
      }
      break;
    case EFPK_None: {
      // The descriptor's name is preferred; BaseFont is used when it is empty.
      std::string name = !description->FontName.empty() ? description->FontName : GetBaseFont();
      const SystemFontInfo* found = systemFonts_ ? systemFonts_->Find(name, 1) : nullptr;
      if (found && GetFreeType()) {
        SetProgramSource(1);
        SetFace(found->Open(*GetFreeType()));
      } else {
        // A Latin substitute would draw wrong glyphs for the font's glyph indices: none instead.
        SetProgramSource(2);
      }
      break;
    }
    default: throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  }
}

void Type2CIDFontResource::LoadEncoding(const std::shared_ptr<FontDescription>&, const PDFObject& encoding,
                                        IObjectSource* file) {
  cidToGid_.Load(encoding, file);
}

void Type2CIDFontResource::ReleaseData() {
  CIDFontResource::ReleaseData();
  // The map came from the loaded dictionary, so it goes with the rest, and LoadEncoding fills it
  // again at the next load.
  cidToGid_.Clear();
}

std::unique_ptr<PDFObjectDictionary> Type2CIDFontResource::WriteFontDescriptor(Repository& repository) {
  PDFFile* file = repository.GetPDFFile();
  const std::shared_ptr<FontDescription>& description = GetDescription();
  if (!file || !description) throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  // Without a face there is nothing to ask about embedding, so the program counts as embeddable.
  const bool embeddable = !GetFace() || NewTextFontBuilder::IsEmbeddable(*GetFace());
  std::unique_ptr<PDFObjectDictionary> descriptor = MakeWrittenDescriptor();
  if (description->HasFontFile() && embeddable) {
    std::vector<std::uint32_t> glyphs;
    for (std::uint32_t cid : GetUsedCIDs()) glyphs.push_back(CIDToGID(cid));
    long faceIndex = 0;
    if (GetFace()) {
      auto lock = GetFace()->Lock();
      // FreeType keeps a named-instance number above the low 16 bits, so it is masked off: 0x20001
      // gives face 1.
      faceIndex = GetFace()->GetFace()->face_index & 0xFFFF;
    }
    std::vector<std::uint8_t> program;
    // A negative size stops the save, zero falls back to the whole program, and a positive one
    // means program holds the subset. With no used glyphs the subsetter is not called.
    int size = glyphs.empty() ? 0 : SubsetTrueTypeFace(*description->FontFile, faceIndex, glyphs, program);
    if (size < 0) throw CFont_Exception(ObjectError::CannotSave, "The TrueType program could not be subset.");
    // Nothing kept or built: the whole program rather than an empty one.
    if (size == 0) program = *description->FontFile;
    auto stream = std::make_shared<PDFObjectStream>();
    // The size must be read before the move below takes the bytes away.
    stream->Set("Length1", PDFObjectInt(static_cast<std::int64_t>(program.size())));
    stream->SetData(std::move(program));
    stream->SetState(StreamState::Decoded);
    stream->SetReleasable(false);
    descriptor->Set("FontFile2", *file->AddIndirectObject(stream));
  }
  return descriptor;
}

std::unique_ptr<PDFObject> Type2CIDFontResource::GetPDFObject(Repository* repository) {
  if (!IsEmbeddingRequired()) return CIDFontResource::GetPDFObject(repository);
  // Tested here because WriteFontDescriptor takes a reference.
  if (!repository) throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  return WriteCreatedFont(*repository, "CIDFontType2", WriteFontDescriptor(*repository));
}

}  // namespace Core
