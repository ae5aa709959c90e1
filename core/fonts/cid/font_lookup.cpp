/*
 * Turns a family name and style into a font the document can use, and builds that font from an
 * installed file when needed. Two cached tables feed the lookups: document and installed fonts
 * together for GetFont, installed faces alone for the system searches. A table entry holds shared
 * handles, which Resolve turns into fonts, going through CreateFontFromFile for an installed face.
 * The files_ map ties both tables together, so a face reached through either gives one font. The
 * lookups over these caches lock mutex_, which is recursive because they call one another while
 * holding it.
 */
#include "core/fonts/cid/font_lookup.h"

#include <fstream>
#include <iterator>

#include "core/document/document/repository.h"
#include "core/document/document/resource_kind.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/new_text_font_builder.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/subset/sfnt_font.h"
#include "core/fonts/subset/sfnt_font_builder.h"
#include "core/fonts/system/system_fonts.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// A collection's face as a font file of its own: a FontFile2 stream holds one font.
std::vector<std::uint8_t> StandaloneFace(std::vector<std::uint8_t> bytes, std::int32_t faceIndex) {
  // A file that isn't a collection passes through unchanged, whatever faceIndex says. For a
  // collection, an index outside its faces gives an empty program, which CreateFontFromFile takes
  // as no font.
  if (SfntU32(bytes, 0) != SfntTag("ttcf")) return bytes;
  auto faces = SfntFont::LoadAll(bytes);
  if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= faces.size()) return {};
  SfntFontBuilder builder;
  for (const auto& [tag, data] : faces[static_cast<std::size_t>(faceIndex)].GetTables())
    builder.AddTable(tag, std::vector<std::uint8_t>(data.begin(), data.end()));
  return builder.Serialize();
}

}  // namespace

FontLookup::FontLookup(Repository& repository, const SystemFonts* systemFonts)
    : repository_(repository), systemFonts_(systemFonts) {}

void FontLookup::AddDocumentFonts(FontFamilyTable& table) const {
  for (const auto& resource : repository_.GetAll(ERK_Font)) {
    auto font = std::dynamic_pointer_cast<FontResource>(resource);
    if (!font) continue;
    const FontFamily family = font->GetFamily();
    const std::int32_t style = font->GetStyle();
    // The entry is made before the style check, so a family whose fonts all have styles outside 0
    // to 3 is still found, but with no handles in it.
    auto& entry = table[{family.name, family.programKind}];
    if (style < 0 || style > 3) continue;
    auto& handle = entry.styles[static_cast<std::size_t>(style)];
    if (!handle) handle = std::make_shared<FontHandle>();
    handle->documentFont = font;
  }
}

void FontLookup::AddInstalledFonts(FontFamilyTable& table) const {
  if (!systemFonts_) return;
  for (const SystemFontInfo& info : systemFonts_->Entries()) {
    auto& entry = table[{info.FamilyName, info.IsTrueType}];
    if (info.Style < 0 || info.Style > 3) continue;
    // If a document font already holds this family and style, its handle just gains the path, and
    // Resolve still prefers the document font. Of two installed faces with the same key and style,
    // the later entry wins.
    auto& handle = entry.styles[static_cast<std::size_t>(info.Style)];
    if (!handle) handle = std::make_shared<FontHandle>();
    handle->path = info.FilePath;
    handle->faceIndex = info.FaceIndex;
  }
}

FontFamilyTable FontLookup::GetFontFamilies(bool includeDocumentFonts) const {
  FontFamilyTable table;
  if (includeDocumentFonts) AddDocumentFonts(table);
  AddInstalledFonts(table);
  return table;
}

FontFamilyTable& FontLookup::Families() const {
  const std::size_t fonts = repository_.GetAll(ERK_Font).size();
  // familiesFonts_ starts at the largest size_t, so the first call builds. If 4 fonts are counted
  // here and reading them loads a fifth, 5 is stored and the next call doesn't rebuild.
  if (fonts != familiesFonts_) {
    families_ = GetFontFamilies(true);
    // Reading a font's family may load fonts it refers to: counted after the build.
    familiesFonts_ = repository_.GetAll(ERK_Font).size();
    ++builds_;
  }
  return families_;
}

FontFamilyTable& FontLookup::InstalledFamilies() const {
  if (!installedBuilt_) {
    installed_.clear();
    AddInstalledFonts(installed_);
    installedBuilt_ = true;
    ++builds_;
  }
  return installed_;
}

bool FontLookup::FindFontFamily(const FontFamilyKey& key, FontFamilyStyles& family) const {
  std::lock_guard lock(mutex_);
  const FontFamilyTable& table = Families();
  auto found = table.find(key);
  if (found == table.end()) return false;
  // Copies shared pointers, not handles: a font that Resolve stores through the copy is kept in
  // the table too, and the handles outlive a rebuild.
  family = found->second;
  return true;
}

// Writes to the handle, so callers hold mutex_. A failed conversion leaves createdFont empty, and
// the next request tries again.
std::shared_ptr<FontResource> FontLookup::Resolve(FontHandle* handle) {
  if (!handle) return nullptr;
  if (handle->documentFont) return handle->documentFont;
  if (!handle->createdFont && !handle->path.empty())
    handle->createdFont = CreateFontFromFile(handle->path, handle->faceIndex);
  return handle->createdFont;
}

std::shared_ptr<FontResource> FontLookup::GetFont(const FontFamilyKey& key, std::int32_t style) {
  std::lock_guard lock(mutex_);
  FontFamilyStyles family;
  std::shared_ptr<FontResource> font;
  if (FindFontFamily(key, family) && style >= 0 && style <= 3)
    font = Resolve(family.styles[static_cast<std::size_t>(style)].get());
  return font ? font : GetDefaultFont();
}

std::shared_ptr<FontResource> FontLookup::GetDefaultFont() {
  std::lock_guard lock(mutex_);
  PDFFile* file = repository_.GetPDFFile();
  if (defaultFont_ && defaultFont_->GetReference() && file && file->HasObject(*defaultFont_->GetReference()))
    return defaultFont_;
  defaultFont_ = GetSystemFont({"Times New Roman", 1}, 0);
  // Without an installed face, a bare Type1 dictionary is enough, since Times-Roman is one of the
  // standard 14 fonts. Without a file there is nowhere to add it, and the result is empty.
  if (!defaultFont_ && file) {
    auto font = std::make_shared<PDFObjectDictionary>();
    font->Set("Type", PDFObjectName("Font"));
    font->Set("Subtype", PDFObjectName("Type1"));
    font->Set("BaseFont", PDFObjectName("Times-Roman"));
    auto reference = file->AddIndirectObject(font);
    defaultFont_ = repository_.GetResourceAs<FontResource>(ERK_Font, reference.get());
  }
  return defaultFont_;
}

std::shared_ptr<FontResource> FontLookup::GetSystemFont(const FontFamilyKey& key, std::int32_t style) {
  std::lock_guard lock(mutex_);
  FontFamilyTable& table = InstalledFamilies();
  auto found = table.find(key);
  if (found == table.end() || style < 0 || style > 3) return nullptr;
  return Resolve(found->second.styles[static_cast<std::size_t>(style)].get());
}

std::shared_ptr<FontResource> FontLookup::FindSystemFontOfFamilies(const std::set<std::string>& names,
                                                                   std::int32_t kind, std::int32_t style) {
  std::lock_guard lock(mutex_);
  FontFamilyTable& table = InstalledFamilies();
  // Takes the asked style, else the lowest style number present: asking for 3 in a family with
  // only 0 and 2 gives 0.
  const auto face = [&](const std::string& name) -> FontHandle* {
    auto found = table.find({name, kind});
    if (found == table.end()) return nullptr;
    const auto& styles = found->second.styles;
    FontHandle* handle = style >= 0 && style <= 3 ? styles[static_cast<std::size_t>(style)].get() : nullptr;
    for (std::size_t i = 0; !handle && i < styles.size(); ++i) handle = styles[i].get();
    return handle;
  };
  // The set yields names in sorted order, and all of them are tried before the first alias. The
  // first handle found ends the search, even if its file can't be converted.
  for (const std::string& name : names)
    if (FontHandle* handle = face(name)) return Resolve(handle);
  if (!aliases_) return nullptr;
  for (const std::string& name : names)
    for (const std::string& alias : aliases_(name))
      if (FontHandle* handle = face(alias)) return Resolve(handle);
  return nullptr;
}

std::shared_ptr<FontResource> FontLookup::FindSystemFontForCharacter(const std::set<std::string>& names,
                                                                     std::int32_t kind, std::int32_t style,
                                                                     char32_t character) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_tuple(names, kind, style, character);
  if (auto found = characterFonts_.find(key); found != characterFonts_.end()) return found->second;
  std::shared_ptr<FontResource> font = FindSystemFontOfFamilies(names, kind, style);
  const bool encodable = font && font->CanEncode(character) && font->CanEncodeUnicode(character);
  if (!encodable) font.reset();
  // Empty results are stored as well, so a character the font can't encode isn't searched for
  // again.
  characterFonts_.emplace(key, font);
  return font;
}

std::shared_ptr<FontResource> FontLookup::CreateFontFromFile(const std::string& path, std::int32_t faceIndex) {
  std::lock_guard lock(mutex_);
  // Only successful conversions are in files_; a path that failed before is read again.
  if (auto found = files_.find({path, faceIndex}); found != files_.end()) return found->second;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<std::uint8_t> program =
      StandaloneFace({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, faceIndex);
  PDFFile* file = repository_.GetPDFFile();
  if (program.empty() || !file) return nullptr;
  // The face and the library are declared after the program bytes, so they are destroyed first,
  // the face before the library.
  CFree_Type freeType;
  auto face = freeType.CreateFaceFromMemory(program.data(), program.size());
  if (!face) return nullptr;
  auto reference = NewTextFontBuilder::CreateType0Font(*file, program, *face);
  auto font = repository_.GetResourceAs<FontResource>(ERK_Font, reference.get());
  if (!font) return nullptr;
  font->SetEmbeddingRequired(true);
  files_.emplace(std::pair{path, faceIndex}, font);
  return font;
}

}  // namespace Core
