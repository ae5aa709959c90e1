/*
 * Lays out one line of text glyph by glyph, for drawing or for measuring. ForEachGlyph computes
 * the placements and both public functions combine them with the target's transform in the same
 * way, so a measured box matches where the text is drawn. Drawing changes the target's transform
 * for each glyph and puts it back at the end.
 */
#include "core/fonts/system/glyph_text.h"

#include <functional>

#include "core/fonts/faces/free_type_face.h"
#include "graphics/brush.h"
#include "graphics/render_target.h"

namespace Core {

namespace {

// Walks the text's glyphs, handing each one's index and placement (em units to user space) to
// `visit`.
void ForEachGlyph(FreeTypeFace& face, float size, const std::wstring& text,
                  const std::function<void(std::uint32_t glyph, const Graphics::Matrix& placement)>& visit) {
  const FT_Face ft = face.GetFace();
  if (ft->units_per_EM == 0) return;
  // The descender is negative, so subtracting it adds its depth: size 10, ascender 1900, descender
  // -500 and 2000 units per em give 12.
  const float baseline = size * static_cast<float>(ft->ascender - ft->descender) / static_cast<float>(ft->units_per_EM);
  float advance = 0.0f;
  for (const wchar_t ch : text) {
    std::uint32_t glyph = 0;
    {
      // The lock covers the lookup alone and is released before the visitor and the width call use
      // the face.
      const auto lock = face.Lock();
      glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(ch));
    }
    // The negative vertical scale turns the outline's upward y into the target's downward y. After
    // widths of 500 and 250, a glyph at size 10 starts at x = 7.5.
    visit(glyph, Graphics::Matrix(size, 0.0f, 0.0f, -size, size * advance, baseline));
    advance += face.GetGlyphWidth(glyph).value_or(0.0f) / 1000.0f;
  }
}

float ToThousandths(FreeTypeFace& face, short value) {
  const FT_Face ft = face.GetFace();
  if (ft->units_per_EM == 0) return 0.0f;
  return 1000.0f / static_cast<float>(ft->units_per_EM) * static_cast<float>(value);
}

}  // namespace

void DrawGlyphText(Graphics::RenderTarget& target, const std::shared_ptr<Graphics::Brush>& brush,
                   const std::shared_ptr<FreeTypeFace>& face, float size, const std::wstring& text) {
  if (!face || !brush) return;
  const Graphics::Matrix saved = target.GetTransform();
  // Labels are small: the fine coverage keeps their thin stems.
  ForEachGlyph(*face, size, text, [&](std::uint32_t glyph, const Graphics::Matrix& placement) {
    auto fill = face->GetGlyphFill(glyph, true);
    if (!fill) return;
    // Built from the saved transform each time, as the placement already holds the full advance; a
    // glyph without a fill still moves the next one on.
    target.SetTransform(saved * placement);
    target.FillGeometry(std::move(fill), brush);
  });
  target.SetTransform(saved);
}

Graphics::Rect<float> MeasureGlyphText(const Graphics::RenderTarget& target, const std::shared_ptr<FreeTypeFace>& face,
                                       float size, const std::wstring& text) {
  Graphics::Rect<float> box;
  if (!face) return box;
  const Graphics::Matrix transform = target.GetTransform();
  ForEachGlyph(*face, size, text, [&](std::uint32_t glyph, const Graphics::Matrix& placement) {
    const auto outline = face->GetGlyphOutline(glyph);
    if (!outline) return;
    const Graphics::Rect<float> bound = outline->GetBound(transform * placement);
    // The first bound replaces the empty starting box, since a union with it would stretch the
    // result to the origin.
    box = box.GetWidth() == 0.0f || box.GetHeight() == 0.0f ? bound : Graphics::Rect<float>::Union(box, bound);
  });
  return box;
}

float GetAscent1000(FreeTypeFace& face) { return ToThousandths(face, face.GetFace()->ascender); }

float GetDescent1000(FreeTypeFace& face) { return ToThousandths(face, face.GetFace()->descender); }

}  // namespace Core
