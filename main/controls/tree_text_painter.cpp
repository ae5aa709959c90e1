/*
 * Measures and draws the text of tree rows with installed faces. Both operations first turn the
 * font into a face through one cache, which also notes whether an italic request found a slanted
 * face. Drawing reads that note to decide on a shear, so the face must be looked up before it.
 */
#include "main/controls/tree_text_painter.h"

#include <map>
#include <mutex>

#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/glyph_text.h"
#include "core/fonts/system/interface_face_provider.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace {

class GlyphTreeTextPainter : public TreeTextPainter {
 public:
  TreeTextSize Measure(const TreeFont& font, const std::wstring& text) override {
    const auto face = FaceOf(font);
    // Without a face the text has no width, but the row still gets the font size as its height.
    if (!face) return {0, font.size};
    const FT_Face ft = face->GetFace();
    if (ft->units_per_EM == 0) return {0, font.size};
    float advance = 0;
    for (const wchar_t ch : text) {
      std::uint32_t glyph = 0;
      {
        const auto lock = face->Lock();
        glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(ch));
      }
      // Glyph widths are thousandths of an em: 600 adds 0.6, which at size 20 becomes 12. A glyph
      // without a width adds nothing.
      advance += face->GetGlyphWidth(glyph).value_or(0.0f) / 1000.0f;
    }
    // The descender is negative below the baseline, so subtracting it adds: (1900 + 500) / 2000 at
    // size 20 gives 24.
    const float height =
        font.size * static_cast<float>(ft->ascender - ft->descender) / static_cast<float>(ft->units_per_EM);
    return {advance * font.size, height};
  }

  void Draw(Graphics::RenderTarget& target, const TreeFont& font, float x, float y, std::uint32_t argb,
            const std::wstring& text) override {
    const auto face = FaceOf(font);
    if (!face) return;
    target.PushState();
    target.TranslateTransform(x, y);
    // No installed slanted face: the upright one, sheared as a renderer would.
    if (font.italic && !italicFaces_[font.face]) target.MultiplyTransform(Graphics::Matrix(1, 0, -0.2f, 1, 0, 0));
    Core::DrawGlyphText(target, std::make_shared<Graphics::SolidBrush>(argb), face, font.size, text);
    target.PopState();
  }

 private:
  std::shared_ptr<Core::FreeTypeFace> FaceOf(const TreeFont& font) {
    std::wstring name = font.face;
    if (font.weight >= 600) name += L" Bold";
    if (font.italic) name += L" Italic";
    const auto found = faces_.find(name);
    if (found != faces_.end()) return found->second;
    auto& provider = Core::InterfaceFaceProvider::Instance();
    auto face = provider.GetFace(name);
    if (font.italic)
      italicFaces_[font.face] = face && (face->GetFontName().find("Italic") != std::string::npos ||
                                         face->GetFontName().find("Oblique") != std::string::npos);
    // Comes after the slant check, so an upright face used as a substitute is not taken for an
    // italic one.
    if (!face && name != font.face) face = provider.GetFace(font.face);
    // A null result is stored too, so a missing face is not asked for again.
    faces_[name] = face;
    return face;
  }

  std::map<std::wstring, std::shared_ptr<Core::FreeTypeFace>> faces_;
  std::map<std::wstring, bool> italicFaces_;
};

}  // namespace

std::shared_ptr<TreeTextPainter> TreeTextPainter::Program() { return std::make_shared<GlyphTreeTextPainter>(); }
