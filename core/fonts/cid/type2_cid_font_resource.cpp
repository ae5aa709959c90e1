#include "core/fonts/cid/type2_cid_font_resource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <stdexcept>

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

namespace {

// PDF descriptor flags.
constexpr std::int64_t kFixedPitch = 1, kSerif = 2, kSymbolic = 4, kItalic = 64;

struct FaceFacts {
  std::int64_t flags = kSymbolic;
  float italicAngle = 0;
  long faceIndex = 0;
};

FaceFacts ReadFaceFacts(FreeTypeFace* face, bool serif) {
  FaceFacts facts;
  if (serif) facts.flags |= kSerif;
  if (!face) return facts;
  auto lock = face->Lock();
  FT_Face ft = face->GetFace();
  facts.faceIndex = ft->face_index & 0xFFFF;
  if (FT_IS_FIXED_WIDTH(ft)) facts.flags |= kFixedPitch;
  if ((ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0) facts.flags |= kItalic;
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
    facts.italicAngle = static_cast<float>(post->italicAngle) / 65536.0f;
  return facts;
}

}  // namespace

void Type2CIDFontResource::LoadFontProgram(const PDFObjectDictionary&, Repository*,
                                           const std::shared_ptr<FontDescription>& description) {
  switch (description->FontFileKind) {
    case EFPK_TrueType:
    case EFPK_OpenType:
      if (description->FontFile && GetFreeType()) SetFace(GetFreeType()->CreateFaceFromMemory(description->FontFile));
      break;
    case EFPK_None: {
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
  cidToGid_.Clear();
}

std::unique_ptr<PDFObjectDictionary> Type2CIDFontResource::WriteFontDescriptor(Repository& repository) {
  PDFFile* file = repository.GetPDFFile();
  const std::shared_ptr<FontDescription>& description = GetDescription();
  if (!file || !description) throw std::runtime_error("Bad font file.");
  const FaceFacts facts = ReadFaceFacts(GetFace().get(), description->Serif);
  const bool embeddable = !GetFace() || NewTextFontBuilder::IsEmbeddable(*GetFace());
  const std::string name = GetSubsetTag() + "+" + description->FontName;

  auto descriptor = std::make_unique<PDFObjectDictionary>();
  descriptor->Set("Type", PDFObjectName("FontDescriptor"));
  descriptor->Set("FontName", PDFObjectName(name));
  descriptor->Set("FontFamily", PDFObjectLiteral(description->FontFamily));
  descriptor->Set("Flags", PDFObjectInt(facts.flags));
  descriptor->Set("FontBBox", PDFObjectArray(description->FontBBox));
  descriptor->Set("ItalicAngle", PDFObjectReal(facts.italicAngle));
  descriptor->Set("Ascent", PDFObjectInt(std::llround(description->Ascent)));
  descriptor->Set("Descent", PDFObjectInt(std::llround(description->Descent)));
  descriptor->Set("CapHeight", PDFObjectInt(std::llround(description->Ascent)));
  descriptor->Set("StemV", PDFObjectInt(1000));

  if (description->HasFontFile() && embeddable) {
    std::vector<std::uint32_t> glyphs;
    for (std::uint32_t cid : GetUsedCIDs()) glyphs.push_back(CIDToGID(cid));
    std::vector<std::uint8_t> program;
    int size = glyphs.empty() ? 0 : SubsetTrueTypeFace(*description->FontFile, facts.faceIndex, glyphs, program);
    if (size < 0) throw std::runtime_error("The TrueType program could not be subset.");
    // Nothing kept or built: the whole program rather than an empty one.
    if (size == 0) program = *description->FontFile;
    auto stream = std::make_shared<PDFObjectStream>();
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
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const std::shared_ptr<FontDescription>& description = GetDescription();
  if (!file || !description) throw std::runtime_error("Bad font file.");

  auto font = std::make_shared<PDFObjectDictionary>();
  font->Set("Type", PDFObjectName("Font"));
  font->Set("Subtype", PDFObjectName("CIDFontType2"));
  font->Set("BaseFont", PDFObjectName(GetSubsetTag() + "+" + description->FontName));
  PDFObjectDictionary info;
  info.Set("Registry", PDFObjectLiteral("Adobe"));
  info.Set("Ordering", PDFObjectLiteral("Identity"));
  info.Set("Supplement", PDFObjectInt(0));
  font->Set("CIDSystemInfo", info);
  font->Set("FontDescriptor", *file->AddIndirectObject(WriteFontDescriptor(*repository)));
  font->Set("DW", PDFObjectInt(std::llround(GetMetrics().GetDefaultWidth() * 1000)));
  auto widths = std::make_shared<PDFObjectArray>();
  for (const auto& run : GetMetrics().GetWidthRuns(GetUsedCIDs())) {
    widths->Add(PDFObjectInt(run.front()));
    PDFObjectArray values;
    for (std::size_t i = 1; i < run.size(); ++i) values.Add(PDFObjectInt(run[i]));
    widths->Add(values);
  }
  font->Set("W", *file->AddIndirectObject(widths));

  if (const PDFObjectReference* reference = GetReference()) {
    file->SetIndirectObject(font, reference->GetNumber());
  } else {
    auto added = file->AddIndirectObject(font);
    SetReference(added.get());
  }
  return CloneReference();
}

}  // namespace Core
