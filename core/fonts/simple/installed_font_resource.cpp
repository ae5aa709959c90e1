/*
 * Builds a font resource for an installed face by describing it in a small font dictionary and
 * running the ordinary TrueType loading on that. The Japanese lookups are two attempts through the
 * same path, and the overloads without a table pass in the InstalledFonts() table.
 */
#include "core/fonts/simple/installed_font_resource.h"

#include "common/windows_version.h"
#include "core/document/document/document.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/simple/true_type_font_resource.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

// Faces keep their library alive, so fonts made here may outlive any document.
CFree_Type& InstalledFontsFreeType() {
  // Made on the first call and shared by the fonts of all documents, instead of belonging to one
  // of them.
  static CFree_Type freeType;
  return freeType;
}

// A TrueType font dictionary that names the face without embedding it, so that loading finds the
// installed file by its PostScript name.
std::unique_ptr<PDFObjectDictionary> InstalledFontDictionary(const SystemFontInfo& face) {
  auto descriptor = std::make_unique<PDFObjectDictionary>();
  descriptor->Set("Type", std::make_unique<PDFObjectName>("FontDescriptor"));
  descriptor->Set("FontName", std::make_unique<PDFObjectName>(face.PostScriptName));
  descriptor->Set("Flags", std::make_unique<PDFObjectInt>(32));
  auto font = std::make_unique<PDFObjectDictionary>();
  font->Set("Type", std::make_unique<PDFObjectName>("Font"));
  font->Set("Subtype", std::make_unique<PDFObjectName>("TrueType"));
  font->Set("BaseFont", std::make_unique<PDFObjectName>(face.PostScriptName));
  font->Set("Encoding", std::make_unique<PDFObjectName>("WinAnsiEncoding"));
  font->Set("FontDescriptor", std::move(descriptor));
  return font;
}

}  // namespace

std::shared_ptr<FontResource> GetInstalledFontResource(Document& document, std::string_view family,
                                                       const SystemFontTable& fonts) {
  const SystemFontInfo* face = fonts.GetFonts().FindFamily(family, 1);
  // The second lookup runs when the family is unknown and also when its face isn't TrueType; its
  // answer must pass the same test.
  if (!face || face->IsTrueType != 1) face = fonts.Find(family, 1);
  if (!face || face->IsTrueType != 1) return nullptr;
  auto font = std::make_shared<TrueTypeFontResource>(&InstalledFontsFreeType());
  // Has to precede Load, which then searches the table that supplied the face; another table might
  // not know its PostScript name.
  font->SetInstalledFonts(fonts);
  const auto dictionary = InstalledFontDictionary(*face);
  font->Load(dictionary.get(), document.GetRepository().get());
  // A resource can come out of loading without a usable face, so success is judged by the face and
  // its program source; otherwise the caller gets null.
  if (!font->GetFace() || font->GetProgramSource() != 1) return nullptr;
  font->SetEmbeddingRequired(true);
  return font;
}

std::shared_ptr<FontResource> GetInstalledFontResource(Document& document, std::string_view family) {
  return GetInstalledFontResource(document, family, InstalledFonts());
}

std::shared_ptr<FontResource> JapaneseSystemFont(Document& document, const SystemFontTable& fonts, int windowsVersion) {
  // The Windows version plays no part while this font is found; it only picks the second name to
  // try.
  if (auto gothic = GetInstalledFontResource(document, "MS Gothic", fonts)) return gothic;
  return GetInstalledFontResource(
      document, windowsVersion < Common::WindowsVersion::WindowsVista ? "Meiryo" : "MS Mincho", fonts);
}

std::shared_ptr<FontResource> JapaneseSystemFont(Document& document) {
  return JapaneseSystemFont(document, InstalledFonts(), Common::WindowsVersion().GetCode());
}

}  // namespace Core
