/*
 * Loads the program of a Type 1 font and ties each single-byte code to a glyph by name.
 * LoadFontProgram sets the face first; one of the encoding loaders then fills encoding_, and
 * TakeGlyphNames joins the two into a table indexed by code. Faces of the standard fonts are
 * shared by the whole process, so their name index and built-in encoding are kept in a common
 * cache behind a mutex. The flag standardFace_ decides whether a font uses that cache or reads its
 * own face.
 */
#include "core/fonts/simple/type1_font_resource.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/standard14/standard_faces.h"
#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

Type1Encoding::Type1Encoding(std::vector<std::string> names) : names_(std::move(names)) {
  index_.reserve(names_.size());
  // When a program repeats a name, emplace keeps the first glyph that bears it; later ones can be
  // reached by index but not by name.
  for (std::uint32_t glyph = 0; glyph < names_.size(); ++glyph) index_.emplace(names_[glyph], glyph);
}

std::optional<std::uint32_t> Type1Encoding::Find(std::string_view name) const {
  const auto found = index_.find(name);
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

namespace {

// A standard font's substitute is opened once for the process and shared; any other program is
// this font's own.
std::shared_ptr<FreeTypeFace> OpenProgram(CFree_Type& freeType, const FontProgramBytes& program, bool& standard) {
  // The flag is only ever raised here, so the caller has to start it at false.
  if (auto shared = StandardFaces::Find(program)) {
    standard = true;
    return shared;
  }
  return freeType.CreateFaceFromMemory(program);
}

// What a standard face (open for the whole process) gives every font that uses it, read once:
// a producer that repeats the font's dictionary on every page would otherwise have the same
// names indexed and the same encoding read again for each page.
struct StandardFaceTables {
  std::shared_ptr<const Type1Encoding> glyphNames;
  std::shared_ptr<const Encoding> builtinEncoding;
};

// The address can serve as the key because these faces stay open for the life of the process; a
// face that was closed could leave its entry to another at the same address. Callers must hold
// Type1StandardFaceMutex, since even a lookup may insert an empty entry.
StandardFaceTables& Type1StandardFaceTables(const FreeTypeFace& face) {
  static std::unordered_map<const FreeTypeFace*, StandardFaceTables> tables;
  return tables[&face];
}

std::mutex& Type1StandardFaceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const Type1Encoding> Type1StandardGlyphNames(FreeTypeFace& face) {
  // The lock spans both the check and the store, so fonts loading at the same time build the index
  // once. The returned pointer shares ownership and can be used after the lock is gone.
  std::lock_guard lock(Type1StandardFaceMutex());
  auto& names = Type1StandardFaceTables(face).glyphNames;
  if (!names) names = std::make_shared<const Type1Encoding>(face.GetGlyphNames());
  return names;
}

std::shared_ptr<const Encoding> Type1StandardBuiltinEncoding(FreeTypeFace& face) {
  std::lock_guard lock(Type1StandardFaceMutex());
  auto& encoding = Type1StandardFaceTables(face).builtinEncoding;
  if (!encoding) encoding = std::make_shared<const Encoding>(face.GetBuiltinEncoding());
  return encoding;
}

}  // namespace

Type1FontResource::Type1FontResource(CFree_Type* freeType) : SymbolFontResource(freeType) {}

Type1FontResource::~Type1FontResource() = default;

void Type1FontResource::ReleaseData() {
  SymbolFontResource::ReleaseData();
  glyphNames_.reset();
}

// Leading zero bytes are skipped, so the two bytes 0 and 65 give code 65. An empty string, or one
// of zeros alone, gives 0.
std::uint8_t Type1FontResource::GetCode(std::string_view code) const {
  for (char byte : code) {
    if (byte != 0) return static_cast<std::uint8_t>(byte);
  }
  return 0;
}

std::int32_t Type1FontResource::GetGlyphIndex(std::string_view code) const {
  // ReleaseData drops the names but leaves the table filled, so this test is what keeps old glyphs
  // from being returned.
  return glyphNames_ ? glyphOfCode_[GetCode(code)] : 0;
}

// A zero means that side has no value, and the other one is used. With both present the lower
// ascent wins: 0.75 described against 0.9 in the program gives 0.75.
float Type1FontResource::MeasureAscent() const {
  const float described = SymbolFontResource::MeasureAscent();
  const float program = GetFace() ? GetFontMatrix().GetElements().d * GetFace()->GetFontBBox().top : 0.0f;
  if (described == 0) return program;
  if (program == 0) return described;
  return described > program ? program : described;
}

float Type1FontResource::MeasureDescent() const {
  const float described = SymbolFontResource::MeasureDescent();
  const float program = GetFace() ? GetFontMatrix().GetElements().d * GetFace()->GetFontBBox().bottom : 0.0f;
  if (described == 0) return program;
  if (program == 0) return described;
  return program > described ? program : described;
}

void Type1FontResource::LoadFontProgram(const PDFObjectDictionary&, Repository* repository,
                                        const std::shared_ptr<FontDescription>& description) {
  std::shared_ptr<FreeTypeFace> face;
  bool standard = false;
  CFree_Type* freeType = GetFreeType();
  const std::int32_t kind = description ? description->FontFileKind : EFPK_None;
  switch (kind) {
    case EFPK_Type1:
    case EFPK_Type1C:
    case EFPK_OpenType:
    // A TrueType or CID-keyed program in a Type 1 font: whatever FreeType makes of it.
    case EFPK_TrueType:
    case EFPK_CIDFontType0C:
      if (freeType && description->HasFontFile()) {
        face = OpenProgram(*freeType, description->FontFile, standard);
        if (!face) NoteUnloadedProgram(repository, "drawn with the standard substitute");
      }
      break;
    case EFPK_None: {
      // The conditional yields a temporary string, which this reference keeps alive to the end of
      // the block; without a description the name is empty.
      const std::string& name = description ? description->FontName : std::string();
      // A standard name is settled before the installed fonts are asked, so a machine's own font
      // of that name does not replace it. If its record has no bytes, face stays null and the
      // substitute below takes over.
      if (StandardFonts::IsStandardFont(name)) {
        const FontProgramBytes& program = StandardFonts::Record(StandardFonts::IndexOf(name)).Description.FontFile;
        if (freeType && program && !program->empty()) face = OpenProgram(*freeType, program, standard);
      } else if (const SystemFontInfo* installed = freeType ? InstalledFonts().Find(name, 0) : nullptr) {
        SetProgramSource(1);
        face = installed->Open(*freeType);
      } else {
        SetProgramSource(2);
      }
      break;
    }
    default: throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  }
  // Without a program of its own the font still draws, with the substitute.
  if (!face) face = OpenSubstitute(description.get());
  // A face from OpenSubstitute does not count as standard here. Its names are then read for this
  // font alone and never enter the cache, which relies on faces that stay open.
  standardFace_ = standard && face;
  SetFace(std::move(face));
}

// Needs the face and encoding_ to be in place already. The table is first filled with the glyph of
// .notdef for codes without a name, then each named code is overwritten, with 0 where the program
// lacks the name.
void Type1FontResource::TakeGlyphNames() {
  const auto& face = GetFace();
  auto names = face && standardFace_
                   ? Type1StandardGlyphNames(*face)
                   : std::make_shared<const Type1Encoding>(face ? face->GetGlyphNames() : std::vector<std::string>());
  // An undefined code draws .notdef; a name the program lacks draws glyph 0.
  const std::int32_t notDef = static_cast<std::int32_t>(names->Find(NotDefName()).value_or(0));
  glyphOfCode_.fill(notDef);
  for (const auto& [code, name] : *encoding_) {
    glyphOfCode_[code] = static_cast<std::int32_t>(names->Find(name).value_or(0));
  }
  glyphNames_ = std::move(names);
}

void Type1FontResource::LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                                     IObjectSource* file) {
  ShareEncoding(nullptr);
  glyphNames_ = std::make_shared<const Type1Encoding>();
  // The encoding must be set before TakeGlyphNames, which walks encoding_ to fill the table.
  SetEncoding(ReadEncoding(description, encoding, file));
  TakeGlyphNames();
}

void Type1FontResource::LoadBuiltinEncoding(const std::shared_ptr<FontDescription>&) {
  ShareEncoding(nullptr);
  if (GetFace()) {
    // A standard face shares one encoding among all its fonts; any other face is read anew into an
    // encoding that belongs to this font.
    if (standardFace_) {
      ShareEncoding(Type1StandardBuiltinEncoding(*GetFace()));
    } else {
      SetEncoding(GetFace()->GetBuiltinEncoding());
    }
  }
  // A program without an encoding of its own (a TrueType one) is read through StandardEncoding.
  if (GetFace() && encoding_->empty()) ShareEncoding(Shared(Standard()));
  TakeGlyphNames();
}

void Type1FontResource::LoadStandardEncoding(const std::shared_ptr<FontDescription>&) {
  ShareEncoding(Shared(Standard()));
  TakeGlyphNames();
}

// A symbolic font answers with its program's own encoding, or an empty one when it has no face.
// This is how code 65 can be Alpha in a symbol font instead of the A of StandardEncoding.
Encoding Type1FontResource::GetBuiltinEncoding(const std::shared_ptr<FontDescription>& description) {
  if (description && description->Symbolic) return GetFace() ? GetFace()->GetBuiltinEncoding() : Encoding();
  return Standard();
}

std::string Type1FontResource::GetProgramFontName() const { return GetFace() ? GetFace()->GetFontName() : ""; }

}  // namespace Core
