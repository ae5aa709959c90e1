/*
 * Reads a font dictionary by running virtual load steps in a fixed order, then answers for the
 * name, flags, ascent and descent. Control goes from the descriptor or standard description to the
 * program, encoding, widths and matrix, and each later step may rely on what the earlier ones
 * stored. The results meet in `description_`, which the getters test for null because it is unset
 * before a load and after ReleaseData. `measured_` tells whether the kept ascent and descent
 * belong to the current description.
 */
#include "core/fonts/base/glyphable_font_resource.h"

#include <cmath>
#include <stdexcept>

#include "core/document/document/repository.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

GlyphableFontResource::GlyphableFontResource(CFree_Type* freeType) : freeType_(freeType) {}

GlyphableFontResource::~GlyphableFontResource() = default;

void GlyphableFontResource::LoadFontDictionary(const PDFObjectDictionary& font, Repository* repository) {
  measured_ = false;
  IObjectSource* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObjectName* baseFont = DictionaryGetters::GetName(font, file, "BaseFont", false);
  // A dictionary without BaseFont leaves the name of an earlier load in place.
  if (baseFont) baseFont_ = baseFont->GetName();
  const PDFObjectDictionary* descriptor = DictionaryGetters::GetDictionary(font, file, "FontDescriptor", false);
  std::shared_ptr<FontDescription> description;
  if (descriptor) {
    description = ReadFontDescriptor(*descriptor, file);
    CheckBaseFont(*description, baseFont);
  } else {
    description = GetStandardDescription(baseFont);
  }
  // Stored before the program loads, so that overrides of the later steps can already use
  // GetDescription and the measuring methods.
  description_ = description;
  LoadFontProgram(font, repository, description);

  const PDFObject* encoding = DictionaryGetters::Lookup(font, GetEncodingKey());
  if (encoding) {
    encoding = encoding->Resolve(file);
    if (!encoding) throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
    // An entry that resolves to the PDF null object counts as absent, so the font falls back to
    // its built-in encoding.
    if (encoding->GetType() == EPOT_Null) encoding = nullptr;
  }
  if (!encoding) {
    LoadBuiltinEncoding(description);
  } else if (encoding->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(encoding)->Is("StandardEncoding")) {
    LoadStandardEncoding(description);
  } else {
    LoadEncoding(description, *encoding, file);
  }

  // Widths the dictionary gives win over a standard font's built-in ones.
  if (descriptor || !description || DictionaryGetters::Lookup(font, "Widths")) {
    LoadWidths(font, file);
  } else {
    // The description is set here, but `baseFont` may still be null.
    LoadStandardWidths(description, baseFont);
  }
  // Runs after the widths are stored, since it scales them: with the default matrix a width of 500
  // becomes 0.5.
  TransformMetrics(GetFontMatrix());
  // Every step that the metrics rest on (descriptor, program, matrix) has run.
  ascent_ = MeasureAscent();
  descent_ = MeasureDescent();
  measured_ = true;
}

void GlyphableFontResource::NoteUnloadedProgram(Repository* repository, const std::string& outcome) const {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  if (!file) return;
  const std::int32_t number = GetReference() ? static_cast<std::int32_t>(GetReference()->GetNumber()) : 0;
  // Object 12 with BaseFont Demo reads "font 12 /Demo: its program cannot be loaded; ..."; a font
  // without a reference reports number 0 and drops it from the text.
  file->AddRepair(FileRepair::Kind::FontSubstituted, number, -1,
                  "font" + (number ? " " + std::to_string(number) : std::string()) +
                      (baseFont_.empty() ? std::string() : " /" + baseFont_) + ": its program cannot be loaded; " +
                      outcome);
}

void GlyphableFontResource::LoadStandardEncoding(const std::shared_ptr<FontDescription>& description) {
  LoadBuiltinEncoding(description);
}

void GlyphableFontResource::CheckBaseFont(const FontDescription&, const PDFObjectName* baseFont) {
  if (!baseFont) throw CFont_Exception(ObjectError::CannotLoad, "font without BaseFont entry");
}

Math::Matrix GlyphableFontResource::GetFontMatrix() const { return Math::Matrix(0.001f, 0, 0, 0.001f, 0, 0); }

float GlyphableFontResource::GetAscent() const { return measured_ ? ascent_ : MeasureAscent(); }

float GlyphableFontResource::GetDescent() const { return measured_ ? descent_ : MeasureDescent(); }

float GlyphableFontResource::MeasureAscent() const {
  if (!description_) return 0;
  float ascent = description_->Ascent;
  // Zero is taken as "not given", so the box's top stands in.
  if (ascent == 0) ascent = description_->FontBBox.top;
  Math::Point point(0, ascent);
  return GetFontMatrix().TransformPoint(point).y;
}

float GlyphableFontResource::MeasureDescent() const {
  if (!description_) return 0;
  float descent = description_->Descent;
  if (descent == 0) descent = description_->FontBBox.bottom;
  // The sign in the dictionary is ignored: 212 and -212 both end as -0.212 under the default
  // matrix when the ascent is positive.
  descent = std::fabs(descent);
  if (MeasureAscent() > 0) descent = -descent;
  Math::Point point(0, descent);
  return GetFontMatrix().TransformPoint(point).y;
}

bool GlyphableFontResource::IsSerif() const { return description_ && description_->Serif; }

bool GlyphableFontResource::GetSerifFlag() const { return description_ && description_->Serif; }

FontFamily GlyphableFontResource::GetFamily() {
  return CachedFamily([this] {
    FontFamily family;
    if (description_)
      family.name = !description_->FontFamily.empty() ? description_->FontFamily : description_->FontName;
    family.programKind = GetProgramKind();
    return family;
  });
}

// The length test keeps index 6 in range; the six characters before the plus sign are not checked
// to be letters.
bool GlyphableFontResource::IsSubset() const { return baseFont_.size() >= 7 && baseFont_[6] == '+'; }

void GlyphableFontResource::ReleaseData() {
  description_.reset();
  measured_ = false;
}

}  // namespace Core
