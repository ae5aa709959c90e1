#include "core/fonts/cid/cid_font_resource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <cmath>
#include <stdexcept>

#include "core/document/document/repository.h"
#include "core/fonts/cid/subset_tag.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/font_names.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

[[noreturn]] void Unsupported() { throw std::logic_error(""); }

// PDF descriptor flags.
constexpr std::int64_t kFixedPitch = 1, kSerif = 2, kSymbolic = 4, kItalic = 64;

struct FaceFacts {
  std::int64_t flags = kSymbolic;
  float italicAngle = 0;
};

FaceFacts ReadFaceFacts(FreeTypeFace* face, bool serif) {
  FaceFacts facts;
  if (serif) facts.flags |= kSerif;
  if (!face) return facts;
  auto lock = face->Lock();
  FT_Face ft = face->GetFace();
  if (FT_IS_FIXED_WIDTH(ft)) facts.flags |= kFixedPitch;
  if ((ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0) facts.flags |= kItalic;
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
    facts.italicAngle = static_cast<float>(post->italicAngle) / 65536.0f;
  else if (PS_FontInfoRec info; FT_Get_PS_Font_Info(ft, &info) == 0)
    facts.italicAngle = static_cast<float>(info.italic_angle);
  return facts;
}

}  // namespace

CIDFontResource::CIDFontResource(CFree_Type* freeType) : GlyphableFontResource(freeType) {}

CIDFontResource::~CIDFontResource() = default;

void CIDFontResource::AddUsedCIDs(const std::set<std::uint32_t>& cids) { usedCIDs_.insert(cids.begin(), cids.end()); }

void CIDFontResource::SetSubstitute(std::shared_ptr<FreeTypeFace> face,
                                    std::shared_ptr<const std::vector<std::uint32_t>> glyphs) {
  face_ = std::move(face);
  substituteGlyphs_ = std::move(glyphs);
}

std::string CIDFontResource::GetSubsetTag() const { return MakeSubsetTag(usedCIDs_); }

std::unique_ptr<PDFObjectDictionary> CIDFontResource::MakeWrittenDescriptor() const {
  const std::shared_ptr<FontDescription>& description = GetDescription();
  if (!description) throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  const FaceFacts facts = ReadFaceFacts(face_.get(), description->Serif);
  auto descriptor = std::make_unique<PDFObjectDictionary>();
  descriptor->Set("Type", PDFObjectName("FontDescriptor"));
  descriptor->Set("FontName", PDFObjectName(GetSubsetTag() + "+" + description->FontName));
  descriptor->Set("FontFamily", PDFObjectLiteral(description->FontFamily));
  descriptor->Set("Flags", PDFObjectInt(facts.flags));
  descriptor->Set("FontBBox", PDFObjectArray(description->FontBBox));
  descriptor->Set("ItalicAngle", PDFObjectReal(facts.italicAngle));
  descriptor->Set("Ascent", PDFObjectInt(std::llround(description->Ascent)));
  descriptor->Set("Descent", PDFObjectInt(std::llround(description->Descent)));
  descriptor->Set("CapHeight", PDFObjectInt(std::llround(description->Ascent)));
  descriptor->Set("StemV", PDFObjectInt(1000));
  return descriptor;
}

std::unique_ptr<PDFObject> CIDFontResource::WriteCreatedFont(Repository& repository, const char* subtype,
                                                             std::unique_ptr<PDFObjectDictionary> descriptor) {
  PDFFile* file = repository.GetPDFFile();
  const std::shared_ptr<FontDescription>& description = GetDescription();
  if (!file || !description) throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  auto font = std::make_shared<PDFObjectDictionary>();
  font->Set("Type", PDFObjectName("Font"));
  font->Set("Subtype", PDFObjectName(subtype));
  font->Set("BaseFont", PDFObjectName(GetSubsetTag() + "+" + description->FontName));
  PDFObjectDictionary info;
  info.Set("Registry", PDFObjectLiteral("Adobe"));
  info.Set("Ordering", PDFObjectLiteral("Identity"));
  info.Set("Supplement", PDFObjectInt(0));
  font->Set("CIDSystemInfo", info);
  font->Set("FontDescriptor", *file->AddIndirectObject(std::shared_ptr<PDFObject>(std::move(descriptor))));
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

void CIDFontResource::MakeChars(std::string_view, const TextState&, Math::Matrix&, TextChars&) { Unsupported(); }
std::string CIDFontResource::JoinCodes(const TextChars&) const { Unsupported(); }
float CIDFontResource::GetWidth(std::string_view) const { Unsupported(); }
std::int32_t CIDFontResource::GetGlyphIndex(std::string_view) const { Unsupported(); }
VerticalMetrics CIDFontResource::GetVerticalMetrics(std::string_view) const { Unsupported(); }
std::string CIDFontResource::GetFirstCode() const { Unsupported(); }
std::shared_ptr<Graphics::Geometry> CIDFontResource::GetPhraseOutline(const CPhrase&) { return nullptr; }
void CIDFontResource::DrawPhrase(const DrawContext&, const CPhrase&) { Unsupported(); }
void CIDFontResource::AddUsedCodes(const std::vector<std::string>&) { Unsupported(); }
std::string CIDFontResource::EncodeUnicodeByEncoding(char16_t) const { Unsupported(); }
std::uint16_t CIDFontResource::DecodeUnicodeByEncoding(std::string_view) const { Unsupported(); }

std::int32_t CIDFontResource::GetStyle() {
  return CachedStyle([this] {
    std::int32_t style = 0;
    if (face_) {
      auto lock = face_->Lock();
      const FT_Long flags = face_->GetFace()->style_flags;
      const bool italic = (flags & FT_STYLE_FLAG_ITALIC) != 0, bold = (flags & FT_STYLE_FLAG_BOLD) != 0;
      style = italic && bold ? 3 : italic ? 2 : bold ? 1 : 0;
    }
    return style != 0 ? style : GetStyleFromNames();
  });
}

std::int32_t CIDFontResource::GetStyleFromNames() const {
  std::int32_t style = 0;
  if (const auto& description = GetDescription()) style = StyleFromName(description->FontName);
  if (style == 0 && GetProgramSource() != 0 && face_) style = StyleFromName(face_->GetFontName());
  return style;
}

std::shared_ptr<FontDescription> CIDFontResource::GetStandardDescription(const PDFObjectName*) {
  throw CFont_Exception(ObjectError::CannotLoad, "CIDFont hasn't standard descriptor");
}

void CIDFontResource::LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) {
  metrics_.LoadWidths(font, file);
}

void CIDFontResource::LoadStandardWidths(const std::shared_ptr<FontDescription>&, const PDFObjectName*) {
  throw std::runtime_error("have not standard glyphs widths");
}

void CIDFontResource::TransformMetrics(const Math::Matrix& matrix) { metrics_.TransformMetrics(matrix); }

void CIDFontResource::ReleaseData() {
  GlyphableFontResource::ReleaseData();
  face_.reset();
  substituteGlyphs_.reset();
  programUnloaded_ = false;
  metrics_.Clear();
}

}  // namespace Core
