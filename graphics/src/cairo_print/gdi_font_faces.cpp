#include "cairo_print/gdi_font_faces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_drawn_glyphs.h"
#include "graphics/glyph_font.h"

namespace Graphics {

namespace {

// What a cairo face stands on; given back when cairo lets the face go.
struct OpenProgram {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // FreeType reads them in place

  ~OpenProgram() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

const cairo_user_data_key_t kProgramKey{};

void ReleaseProgram(void* program) { delete static_cast<OpenProgram*>(program); }

CairoFontFace OpenFace(const GlyphFont& font) {
  auto program = std::make_unique<OpenProgram>();
  if (FT_Init_FreeType(&program->library) != 0) return {};
  program->bytes = font.GetBytes();
  FT_Error error = 1;
  if (program->bytes) {
    if (program->bytes->empty() || program->bytes->size() > std::size_t(std::numeric_limits<FT_Long>::max())) return {};
    error = FT_New_Memory_Face(program->library, program->bytes->data(), FT_Long(program->bytes->size()),
                               font.GetFaceIndex(), &program->face);
  } else if (!font.GetPath().empty()) {
    error = FT_New_Face(program->library, font.GetPath().c_str(), font.GetFaceIndex(), &program->face);
  }
  if (error != 0) return {};
  // No hinting: the glyphs keep the shapes and advances of the program.
  cairo_font_face_t* face = Cairo().cairo_ft_font_face_create_for_ft_face(program->face, FT_LOAD_NO_HINTING);
  if (Cairo().cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      Cairo().cairo_font_face_set_user_data(face, &kProgramKey, program.get(), ReleaseProgram) !=
          CAIRO_STATUS_SUCCESS) {
    Cairo().cairo_font_face_destroy(face);
    return {};
  }
  program.release();
  return CairoFontFace(face, Cairo().cairo_font_face_destroy);
}

// The hash of the program a font brings: of its bytes, else of its file's path; the face index
// tells the faces of one collection apart.
std::size_t ProgramHash(const GlyphFont& font) {
  const auto& bytes = font.GetBytes();
  const std::string_view program =
      bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : font.GetPath();
  return std::hash<std::string_view>{}(program) ^ std::hash<long>{}(font.GetFaceIndex());
}

}  // namespace

CairoFontFace GdiFontFaces::ShownProgram(const GlyphFont& font, std::size_t hash) const {
  const auto& bytes = font.GetBytes();
  const auto [first, last] = programs_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    const Program& program = it->second;
    if (program.faceIndex != font.GetFaceIndex() || bool(program.bytes) != bool(bytes)) continue;
    if (bytes ? (program.bytes == bytes || *program.bytes == *bytes) : program.path == font.GetPath())
      return program.face;
  }
  return {};
}

CairoFontFace GdiFontFaces::FaceOf(const std::shared_ptr<GlyphFont>& font) {
  if (!font) return {};
  const auto found = faces_.find(font.get());
  if (found != faces_.end() && found->second.first.lock() == font) return found->second.second;
  CairoFontFace face;
  if (font->GetDrawings()) {
    face = GdiDrawnGlyphs::CreateFace(font->GetUnitsPerEm());
  } else if (font->GetBytes() || !font->GetPath().empty()) {
    const std::size_t hash = ProgramHash(*font);
    face = ShownProgram(*font, hash);
    if (!face) {
      face = OpenFace(*font);
      if (face) programs_.emplace(hash, Program{font->GetBytes(), font->GetPath(), font->GetFaceIndex(), face});
    }
  }
  if (faces_.size() >= pruneAt_) {
    std::erase_if(faces_, [](const auto& entry) { return entry.second.first.expired(); });
    pruneAt_ = std::max<std::size_t>(64, faces_.size() * 2);
  }
  // A program that cannot be opened is remembered too, so it is tried once.
  faces_[font.get()] = {font, face};
  return face;
}

}  // namespace Graphics
