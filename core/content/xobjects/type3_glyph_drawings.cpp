/*
 * Draws one glyph's parsed procedure, fetched from the font by index, on the back end's target
 * through a fresh context, with a black brush given to the stencil masks; without a target or a
 * glyph it draws nothing.
 */
#include "core/content/xobjects/type3_glyph_drawings.h"

#include <limits>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/scaled_stencil_mask.h"
#include "core/content/xobjects/type3_font_resource.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

void Type3GlyphDrawings::DrawGlyph(std::uint32_t index, const std::shared_ptr<Graphics::RenderTarget>& target) {
  // The range is checked before the cast, which would turn 0x80000000 into a negative index.
  if (!target || index > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return;
  const std::shared_ptr<PageElementSequence> glyph = font_.GetGlyph(static_cast<std::int32_t>(index));
  if (!glyph) return;
  constexpr std::uint32_t kBlack = 0xFF000000u;
  const ScaledStencilMask::GlyphScope masks(std::make_shared<Graphics::SolidBrush>(kBlack));
  DrawContext context(target);
  const bool cancel = false;
  glyph->Draw(context, cancel);
}

}  // namespace Core
