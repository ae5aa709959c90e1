#include "core/fonts/base/font_description.h"

#include <stdexcept>

#include "core/fonts/base/dictionary_getters.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

std::shared_ptr<FontDescription> ReadFontDescriptor(const PDFObject& descriptor, IObjectSource* file) {
  auto description = std::make_shared<FontDescription>();
  try {
    description->FontName = DictionaryGetters::GetName(descriptor, file, "FontName", true)->GetName();
  } catch (const std::runtime_error&) {
    description->FontName.clear();
  }
  if (const PDFObjectString* family = DictionaryGetters::GetString(descriptor, file, "FontFamily", false)) {
    description->FontFamily = family->GetBytes();
  }
  // Flags is required by the format, but a descriptor without it still describes the font well
  // enough to draw it: it counts as no flags set.
  std::int64_t flags = 0;
  if (DictionaryGetters::Lookup(descriptor, "Flags"))
    flags = DictionaryGetters::GetInt(descriptor, file, "Flags").GetValue();
  description->Serif = (flags & kFontFlagSerif) != 0;
  description->Symbolic = (flags & kFontFlagSymbolic) != 0;
  description->Italic = (flags & kFontFlagItalic) != 0;
  if (const PDFObjectArray* box = DictionaryGetters::GetArray(descriptor, file, "FontBBox", false)) {
    description->FontBBox = box->GetRectangle(file);
  }
  if (const PDFObjectNumber* ascent = DictionaryGetters::GetNumber(descriptor, file, "Ascent", false)) {
    description->Ascent = ascent->AsReal();
  }
  if (const PDFObjectNumber* descent = DictionaryGetters::GetNumber(descriptor, file, "Descent", false)) {
    description->Descent = descent->AsReal();
  }
  FontProgram program = ReadFontFile(descriptor, file);
  description->FontFileKind = program.kind;
  if (!program.bytes.empty())
    description->FontFile =
        std::make_shared<const std::vector<std::uint8_t>>(program.bytes.begin(), program.bytes.end());
  if (const PDFObjectNumber* missing = DictionaryGetters::GetNumber(descriptor, file, "MissingWidth", false)) {
    description->MissingWidth = missing->AsReal();
  }
  return description;
}

FontProgram ReadFontFile(const PDFObject& descriptor, IObjectSource* file) {
  const PDFObjectStream* fontFile = DictionaryGetters::GetStream(descriptor, file, "FontFile", false);
  const PDFObjectStream* fontFile2 = DictionaryGetters::GetStream(descriptor, file, "FontFile2", false);
  const PDFObjectStream* fontFile3 = DictionaryGetters::GetStream(descriptor, file, "FontFile3", false);
  const PDFObjectStream* stream = nullptr;
  FontProgram program;
  if (fontFile) {
    stream = fontFile;
    program.kind = EFPK_Type1;
  } else if (fontFile2) {
    stream = fontFile2;
    program.kind = EFPK_TrueType;
  } else if (fontFile3) {
    const std::string subtype = DictionaryGetters::GetName(*fontFile3, file, "Subtype", true)->GetName();
    if (subtype == "Type1C") {
      program.kind = EFPK_Type1C;
    } else if (subtype == "CIDFontType0C") {
      program.kind = EFPK_CIDFontType0C;
    } else if (subtype == "OpenType") {
      program.kind = EFPK_OpenType;
    } else {
      return {};
    }
    stream = fontFile3;
  } else {
    return {};
  }
  try {
    // The stream belongs to the file's object table, which decodes it in place.
    program.bytes = const_cast<PDFObjectStream*>(stream)->GetData(file);
  } catch (const std::runtime_error&) {
    return {};
  }
  return program;
}

}  // namespace Core
