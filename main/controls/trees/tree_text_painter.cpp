#include "main/controls/trees/tree_text_painter.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/glyph_text.h"
#include "core/fonts/system/interface_face_provider.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Controls {

namespace {

class GlyphTreeTextPainter : public TreeTextPainter {
 public:
  TreeTextSize Measure(const TreeFont& font, const std::wstring& text) override {
    const auto face = FaceOf(font);
    if (!face) return {0, font.size};
    const FT_Face ft = face->GetFace();
    if (ft->units_per_EM == 0) return {0, font.size};
    float advance = 0;
    for (const Run& run : Runs(font, face, text)) advance += AdvanceOf(*run.face, run.text);
    return {advance * font.size, font.size * LineHeight(*face)};
  }

  void Draw(Graphics::RenderTarget& target, const TreeFont& font, float x, float y, std::uint32_t argb,
            const std::wstring& text) override {
    const Found& found = Lookup(font);
    if (!found.face) return;
    const auto brush = std::make_shared<Graphics::SolidBrush>(argb);
    target.PushState();
    target.TranslateTransform(x, y);
    // No installed slanted face: the upright one, sheared as a renderer would.
    if (font.italic && !found.slanted) target.MultiplyTransform(Graphics::Matrix(1, 0, -0.2f, 1, 0, 0));
    const float line = LineHeight(*found.face);
    float advance = 0;
    for (const Run& run : Runs(font, found.face, text)) {
      // A fallback face's baseline lies where the row face's does.
      const float drop = font.size * (line - LineHeight(*run.face));
      target.TranslateTransform(advance * font.size, drop);
      Core::DrawGlyphText(target, brush, run.face, font.size, run.text);
      target.TranslateTransform(-advance * font.size, -drop);
      advance += AdvanceOf(*run.face, run.text);
    }
    target.PopState();
  }

 private:
  struct Found {
    std::shared_ptr<Core::FreeTypeFace> face;
    bool slanted = false;  // an italic or oblique face, not to be sheared again
  };
  // Consecutive characters that one face draws.
  struct Run {
    std::shared_ptr<Core::FreeTypeFace> face;
    std::wstring text;
  };

  static bool HasGlyph(Core::FreeTypeFace& face, wchar_t ch) {
    const auto lock = face.Lock();
    return FT_Get_Char_Index(face.GetFace(), static_cast<FT_ULong>(ch)) != 0;
  }

  // The advance of the text in ems.
  static float AdvanceOf(Core::FreeTypeFace& face, const std::wstring& text) {
    float advance = 0;
    for (const wchar_t ch : text) {
      std::uint32_t glyph = 0;
      {
        const auto lock = face.Lock();
        glyph = FT_Get_Char_Index(face.GetFace(), static_cast<FT_ULong>(ch));
      }
      advance += face.GetGlyphWidth(glyph).value_or(0.0f) / 1000.0f;
    }
    return advance;
  }

  // The line box's height in ems, where the face's baseline lies below the top.
  static float LineHeight(Core::FreeTypeFace& face) {
    const FT_Face ft = face.GetFace();
    if (ft->units_per_EM == 0) return 1.0f;
    return static_cast<float>(ft->ascender - ft->descender) / static_cast<float>(ft->units_per_EM);
  }

  // The text cut where the face that draws it changes: the row face where it has the glyph, else
  // an installed face that has it (a Japanese file name in a Latin face), else the row face's
  // empty glyph.
  std::vector<Run> Runs(const TreeFont& font, const std::shared_ptr<Core::FreeTypeFace>& face,
                        const std::wstring& text) {
    std::vector<Run> runs;
    for (const wchar_t ch : text) {
      std::shared_ptr<Core::FreeTypeFace> drawing = face;
      if (!HasGlyph(*face, ch)) {
        const auto [cached, added] = covering_.try_emplace({font.face, ch});
        if (added) cached->second = Core::InterfaceFaceProvider::Instance().GetFaceCovering(ch, font.face);
        if (cached->second) drawing = cached->second;
      }
      if (runs.empty() || runs.back().face != drawing) runs.push_back({drawing, {}});
      runs.back().text += ch;
    }
    return runs;
  }

  std::shared_ptr<Core::FreeTypeFace> FaceOf(const TreeFont& font) { return Lookup(font).face; }

  // The face of the font's name and style; a name that is not installed (an interface language's
  // face on a machine without it) draws in the default face rather than not at all.
  const Found& Lookup(const TreeFont& font) {
    std::wstring key = font.face;
    if (font.weight >= 600) key += L" Bold";
    if (font.italic) key += L" Italic";
    const auto cached = faces_.find(key);
    if (cached != faces_.end()) return cached->second;
    Found found = Open(font.face, font);
    if (!found.face && font.face != kDefaultFace) found = Open(kDefaultFace, font);
    return faces_[key] = found;
  }

  static Found Open(const std::wstring& family, const TreeFont& font) {
    std::wstring name = family;
    if (font.weight >= 600) name += L" Bold";
    if (font.italic) name += L" Italic";
    auto& provider = Core::InterfaceFaceProvider::Instance();
    Found found{provider.GetFace(name)};
    if (found.face && font.italic)
      found.slanted = found.face->GetFontName().find("Italic") != std::string::npos ||
                      found.face->GetFontName().find("Oblique") != std::string::npos;
    if (!found.face && name != family) found.face = provider.GetFace(family);
    return found;
  }

  std::map<std::wstring, Found> faces_;
  std::map<std::pair<std::wstring, wchar_t>, std::shared_ptr<Core::FreeTypeFace>> covering_;
};

}  // namespace

std::shared_ptr<TreeTextPainter> TreeTextPainter::Program() { return std::make_shared<GlyphTreeTextPainter>(); }

}  // namespace Controls
