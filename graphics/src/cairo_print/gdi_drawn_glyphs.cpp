#include "cairo_print/gdi_drawn_glyphs.h"

#include <memory>

#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_glyph_recorder.h"
#include "cairo_print/gdi_path.h"

namespace Graphics {

namespace {

const cairo_user_data_key_t kGlyphsKey{};

void ReleaseGlyphs(void* glyphs) { delete static_cast<GdiDrawnGlyphs*>(glyphs); }

}  // namespace

std::shared_ptr<cairo_font_face_t> GdiDrawnGlyphs::CreateFace(double unitsPerEm) {
  if (!std::isfinite(unitsPerEm) || !(unitsPerEm > 0.0)) return {};
  cairo_font_face_t* face = Cairo().cairo_user_font_face_create();
  auto glyphs = std::make_unique<GdiDrawnGlyphs>();
  glyphs->unitsPerEm_ = unitsPerEm;
  Cairo().cairo_user_font_face_set_render_glyph_func(face, &GdiDrawnGlyphs::Render);
  if (Cairo().cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      Cairo().cairo_font_face_set_user_data(face, &kGlyphsKey, glyphs.get(), ReleaseGlyphs) != CAIRO_STATUS_SUCCESS) {
    Cairo().cairo_font_face_destroy(face);
    return {};
  }
  glyphs.release();
  return std::shared_ptr<cairo_font_face_t>(face, Cairo().cairo_font_face_destroy);
}

GdiDrawnGlyphs* GdiDrawnGlyphs::Of(cairo_font_face_t* face) {
  return face ? static_cast<GdiDrawnGlyphs*>(Cairo().cairo_font_face_get_user_data(face, &kGlyphsKey)) : nullptr;
}

bool GdiDrawnGlyphs::IsKept(std::uint32_t index, GlyphDrawings& drawings) {
  const auto found = glyphs_.find(index);
  if (found != glyphs_.end()) return found->second.kept;
  GdiDrawnGlyph glyph = RecordGlyph(index, drawings);
  const bool kept = glyph.kept;
  glyphs_.emplace(index, std::move(glyph));
  return kept;
}

void GdiDrawnGlyphs::NoteAdvance(std::uint32_t index, double advance) {
  const auto found = glyphs_.find(index);
  if (found == glyphs_.end() || found->second.hasAdvance) return;
  found->second.advance = advance;
  found->second.hasAdvance = true;
}

cairo_status_t GdiDrawnGlyphs::Render(cairo_scaled_font_t* font, unsigned long index, cairo_t* context,
                                      cairo_text_extents_t* extents) {
  GdiDrawnGlyphs* glyphs = Of(Cairo().cairo_scaled_font_get_font_face(font));
  if (!glyphs) return CAIRO_STATUS_SUCCESS;
  const auto found = glyphs->glyphs_.find(static_cast<std::uint32_t>(index));
  if (found == glyphs->glyphs_.end() || !found->second.kept) return CAIRO_STATUS_SUCCESS;
  const GdiDrawnGlyph& glyph = found->second;
  extents->x_advance = glyph.advance / glyphs->unitsPerEm_;
  // cairo's font space points down where the glyph's own points up.
  Cairo().cairo_scale(context, 1.0 / glyphs->unitsPerEm_, -1.0 / glyphs->unitsPerEm_);
  for (const GdiGlyphShape& shape : glyph.shapes) {
    Cairo().cairo_save(context);
    for (const GdiGlyphShape::Clip& clip : shape.clips) {
      BuildCairoPath(context, *clip.geometry, clip.transform);
      Cairo().cairo_clip(context);
    }
    BuildCairoPath(context, *shape.geometry, shape.transform);
    if (shape.mask) {
      Cairo().cairo_clip(context);
      Cairo().cairo_mask(context, shape.mask.get());
    } else {
      Cairo().cairo_fill(context);
    }
    Cairo().cairo_restore(context);
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace Graphics
