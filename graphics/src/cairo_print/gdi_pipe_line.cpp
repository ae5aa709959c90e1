#include "cairo_print/gdi_pipe_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/new_shared.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_bitmap.h"
#include "cairo_print/gdi_drawn_glyphs.h"
#include "cairo_print/gdi_path.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/gradient_brush.h"
#include "graphics/solid_brush.h"
#include "software/sw_bitmap_surface.h"
#include "software/sw_render_target.h"

namespace Graphics {

namespace {

Matrix Translation(float dx, float dy) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy); }

bool IsFiniteRect(const Rect<float>& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Sets a mask brush's transform for the offscreen pass and puts the set-time one back after it.
class MaskPlacement {
 public:
  MaskPlacement(const std::shared_ptr<GdiSoftMask>& mask, const Matrix& offset) : mask_(mask) {
    if (mask_) mask_->brush->SetTransform(offset * mask_->transform);
  }
  ~MaskPlacement() {
    if (mask_) mask_->brush->SetTransform(mask_->transform);
  }
  MaskPlacement(const MaskPlacement&) = delete;
  MaskPlacement& operator=(const MaskPlacement&) = delete;

 private:
  std::shared_ptr<GdiSoftMask> mask_;
};

// cairo 1.16's PDF surface forgets that resetting the clip ("Q q") puts the blend mode back to
// normal, and then leaves out the mode of the next drawing under the operator it last wrote. A
// drawing under a blend mode therefore carries no clip of its own there: it is clipped inside a
// group, and the group is put down unclipped, so no clip is reset while a blend mode is written.
bool ClipsInsideAGroup(cairo_t* context, cairo_operator_t op) {
  return op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE &&
         Cairo().cairo_surface_get_type(Cairo().cairo_get_target(context)) == CAIRO_SURFACE_TYPE_PDF;
}

}  // namespace

// Code points that are not characters (surrogates, beyond U+10FFFF, zero) are left out: cairo
// refuses text that is not valid UTF-8.
void AppendUtf8(std::u32string_view text, std::string& out) {
  for (const char32_t c : text) {
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) continue;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

bool IsFiniteMatrix(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e) &&
         std::isfinite(m.f);
}

cairo_operator_t CairoOperatorOf(BlendMode::Enum mode) {
  switch (mode) {
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case BlendMode::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case BlendMode::Color: return CAIRO_OPERATOR_HSL_COLOR;
    case BlendMode::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    default: return CAIRO_OPERATOR_OVER;
  }
}

void GdiPipeLine::Run() {
  if (!context || !geometry || geometry->IsEmpty()) return;
  // A transform that is not finite would give an unbounded path: such a fill draws nothing.
  if (!IsFiniteMatrix(transform)) return;
  Rect<float> bounds = geometry->GetBound(transform);
  if (!IsFiniteRect(bounds)) return;
  bounds = Rect<float>::Intersect(bounds, Rect<float>(static_cast<float>(area.left), static_cast<float>(area.top),
                                                      static_cast<float>(area.right), static_cast<float>(area.bottom)));
  if (!(bounds.right > bounds.left) || !(bounds.bottom > bounds.top)) return;
  const bool masked = state->shapeMask || state->opacityMask;
  if (masked && directPaint.pattern) {
    PaintThroughMask(directPaint, bounds);
    return;
  }
  bool bare = false;
  const CairoPattern shape = masked && !knockout ? BitmapShapeMask(bounds, bare) : CairoPattern();
  if (masked && !shape) RenderMaskedFill(bounds);

  const GdiPaint paint = directPaint.pattern ? directPaint : colorSource ? colorSource->GetPaint(&bounds) : GdiPaint{};
  if (!paint.pattern || !(paint.alpha > 0.0)) return;

  const cairo_operator_t op = interpolate ? CAIRO_OPERATOR_SOURCE : CairoOperatorOf(state->blendMode);
  const bool grouped = !knockout && state->clip->geometry && ClipsInsideAGroup(context, op);
  Cairo().cairo_save(context);
  Cairo().cairo_set_antialias(context, CAIRO_ANTIALIAS_GRAY);
  if (grouped) Cairo().cairo_push_group(context);
  if (state->clip->geometry) {
    BuildCairoPath(context, *state->clip->geometry, Matrix::Identity());
    Cairo().cairo_clip(context);
  }
  if (knockout) {
    // The fill is composited with the group's start; against a transparent start every blend mode
    // gives the fill itself. The source operator is bounded by the path's coverage, so the fill's
    // opacity goes into the source, not the mask.
    if (knockoutBackdrop) {
      Cairo().cairo_push_group(context);
      Cairo().cairo_set_source(context, knockoutBackdrop.get());
      Cairo().cairo_paint(context);
      Cairo().cairo_set_operator(context, CairoOperatorOf(state->blendMode));
      Cairo().cairo_set_source(context, paint.pattern.get());
      Cairo().cairo_paint_with_alpha(context, paint.alpha);
      Cairo().cairo_pop_group_to_source(context);
    } else if (paint.alpha < 1.0) {
      Cairo().cairo_push_group(context);
      Cairo().cairo_set_source(context, paint.pattern.get());
      Cairo().cairo_paint_with_alpha(context, paint.alpha);
      Cairo().cairo_pop_group_to_source(context);
    } else {
      Cairo().cairo_set_source(context, paint.pattern.get());
    }
    Cairo().cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    BuildCairoPath(context, *geometry, transform);
    Cairo().cairo_fill(context);
    Cairo().cairo_restore(context);
    return;
  }
  Cairo().cairo_set_operator(context, grouped ? CAIRO_OPERATOR_OVER : op);
  if (glyphs && fontFace && !shape) {
    // Translucent text is shown inside a group put down with the opacity, as a fill is.
    if (paint.alpha < 1.0) {
      Cairo().cairo_push_group(context);
      Cairo().cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    }
    Cairo().cairo_set_source(context, paint.pattern.get());
    ShowGlyphs();
    if (paint.alpha < 1.0) {
      Cairo().cairo_pop_group_to_source(context);
      Cairo().cairo_paint_with_alpha(context, paint.alpha);
    }
  } else {
    BuildCairoPath(context, *geometry, transform);
    Cairo().cairo_set_source(context, paint.pattern.get());
    if (shape) {
      // An image mask's rectangle is left to the mask, as the document draws it: a clip of its own
      // would soften the edges of a thin rule.
      if (bare) {
        Cairo().cairo_new_path(context);
      } else {
        Cairo().cairo_clip(context);
      }
      if (paint.alpha < 1.0) {
        Cairo().cairo_push_group(context);
        Cairo().cairo_paint_with_alpha(context, paint.alpha);
        Cairo().cairo_pop_group_to_source(context);
      }
      Cairo().cairo_mask(context, shape.get());
    } else if (paint.alpha >= 1.0) {
      Cairo().cairo_fill(context);
    } else {
      Cairo().cairo_clip(context);
      Cairo().cairo_paint_with_alpha(context, paint.alpha);
    }
  }
  if (grouped) {
    // Back to the state before the group: the clip goes with it.
    Cairo().cairo_pop_group_to_source(context);
    Cairo().cairo_set_operator(context, op);
    Cairo().cairo_paint(context);
  }
  Cairo().cairo_restore(context);
}

namespace {

// How often a text matrix of its own has been written on a context.
const cairo_user_data_key_t kTextMatricesKey{};

// cairo places a glyph in a run by the font's advance and writes a position adjustment only from
// 3/1000 em up, carrying what it leaves out to the next glyph; where the document's widths differ
// from the program's advances, glyphs drift by up to that. Rasterisers place glyphs to a fraction
// of a pixel, so such drift moves the edges of dense text: a glyph that would drift by more than
// this many ems starts a run of its own, at its exact place.
constexpr double kKeptDrift = 0.0003;
// Adjustments are written in whole thousandths of an em; smaller than this many are left out.
constexpr double kSmallestAdjustment = 3;
// Farther than this many ems, or off the line by more than the tolerance, cairo moves its pen to
// the glyph's exact place.
constexpr double kFarAway = 10;

}  // namespace

void GdiPipeLine::ShowGlyphs() const {
  cairo_font_options_t* options = Cairo().cairo_font_options_create();
  // The program's own shapes and advances: the glyphs are placed one by one.
  Cairo().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Cairo().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  Cairo().cairo_set_font_options(context, options);
  Cairo().cairo_font_options_destroy(options);
  Cairo().cairo_set_font_face(context, fontFace.get());
  std::vector<cairo_glyph_t> shown;
  std::vector<cairo_text_cluster_t> clusters;
  std::string text;
  cairo_matrix_t size{}, toFont{};
  // Where cairo's pen stands in the run, in ems from its first glyph (y down).
  double penX = 0.0, penY = 0.0, originX = 0.0, originY = 0.0;
  // A user font is written once per size, so its runs are not split (its advances are the
  // document's widths already).
  const GdiDrawnGlyphs* drawn = GdiDrawnGlyphs::Of(fontFace.get());
  const auto show = [&] {
    if (shown.empty()) return;
    cairo_matrix_t matrix = size;
    if (!drawn) {
      // cairo starts a run with a text matrix of its own, at the exact place of its first glyph,
      // only when the size differs from the last run's: every other run's is made to differ by
      // far less than any output can show.
      auto* written = static_cast<std::uintptr_t*>(Cairo().cairo_get_user_data(context, &kTextMatricesKey));
      if (!written) {
        written = new std::uintptr_t(0);
        if (Cairo().cairo_set_user_data(context, &kTextMatricesKey, written, [](void* count) {
              delete static_cast<std::uintptr_t*>(count);
            }) != CAIRO_STATUS_SUCCESS) {
          delete written;
          written = nullptr;
        }
      }
      if (written && (*written)++ % 2 == 1) {
        constexpr double kNudge = 1.0 + 1e-12;
        matrix.xx *= kNudge;
        matrix.yx *= kNudge;
        matrix.xy *= kNudge;
        matrix.yy *= kNudge;
      }
    }
    Cairo().cairo_set_font_matrix(context, &matrix);
    Cairo().cairo_show_text_glyphs(context, text.data(), static_cast<int>(text.size()), shown.data(),
                                   static_cast<int>(shown.size()), clusters.data(), static_cast<int>(clusters.size()),
                                   static_cast<cairo_text_cluster_flags_t>(0));
    shown.clear();
    clusters.clear();
    text.clear();
  };
  // A user font's em is one unit of its space.
  const float em = drawn ? static_cast<float>(drawn->GetUnitsPerEm()) : 1.0f;
  for (const GlyphRun::Glyph& glyph : glyphs->glyphs) {
    const Matrix device = transform * glyph.matrix * Matrix(em, 0.0f, 0.0f, em, 0.0f, 0.0f);
    if (!IsFiniteMatrix(device)) continue;
    // cairo's glyph space points down where the em square points up.
    cairo_matrix_t glyphSize;
    Cairo().cairo_matrix_init(&glyphSize, device.a, device.b, -device.c, -device.d, 0.0, 0.0);
    cairo_matrix_t inverse = glyphSize;
    // A glyph squashed flat shows nothing, and cairo would refuse every later drawing for it.
    if (Cairo().cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) continue;
    if (!shown.empty() &&
        (glyphSize.xx != size.xx || glyphSize.yx != size.yx || glyphSize.xy != size.xy || glyphSize.yy != size.yy))
      show();
    if (shown.empty()) {
      size = glyphSize;
      toFont = inverse;
      originX = device.e;
      originY = device.f;
      penX = penY = 0.0;
    } else if (!drawn) {
      double x = device.e - originX, y = device.f - originY;
      Cairo().cairo_matrix_transform_distance(&toFont, &x, &y);
      if (std::fabs(y - penY) > kKeptDrift || std::fabs(x - penX) > kFarAway) {
        penX = x;
        penY = y;
      } else {
        double adjustment = std::round((x - penX) * 1000.0);
        if (std::fabs(adjustment) < kSmallestAdjustment) adjustment = 0.0;
        penX += adjustment / 1000.0;
        if (std::fabs(x - penX) > kKeptDrift) {
          show();
          size = glyphSize;
          toFont = inverse;
          originX = device.e;
          originY = device.f;
          penX = penY = 0.0;
        }
      }
    }
    const std::size_t before = text.size();
    AppendUtf8(glyph.text, text);
    shown.push_back(cairo_glyph_t{glyph.index, device.e, device.f});
    clusters.push_back(cairo_text_cluster_t{static_cast<int>(text.size() - before), 1});
    if (!drawn) {
      // The pen moves by the program's advance, as cairo moves it.
      Cairo().cairo_set_font_matrix(context, &size);
      cairo_text_extents_t extents;
      Cairo().cairo_glyph_extents(context, &shown.back(), 1, &extents);
      double ax = extents.x_advance, ay = extents.y_advance;
      Cairo().cairo_matrix_transform_distance(&toFont, &ax, &ay);
      penX += ax;
    }
  }
  show();
}

CairoPattern GdiPipeLine::BitmapShapeMask(const Rect<float>& bounds, bool& bare) const {
  bare = false;
  const GdiSoftMask* mask = state->shapeMask.get();
  // An image mask (set samples mask the paint out) goes as the complement of its alpha, a soft
  // mask of luminosity (an image's SMask) as its luminosity.
  const bool inverse = mask && mask->type == SoftMaskType::InverseAlpha;
  const bool luminosity = mask && mask->type == SoftMaskType::Luminosity;
  if (state->opacityMask || !mask || (mask->type != SoftMaskType::Alpha && !inverse && !luminosity) ||
      mask->brush->GetType() != Brush::Type::Bitmap)
    return {};
  const auto& brush = static_cast<const BitmapBrush&>(*mask->brush);
  const float determinant = mask->transform.GetDeterminant();
  if (!brush.GetBitmap() || brush.GetOpacity() != 1.0f || !IsFiniteMatrix(mask->transform) || determinant == 0.0f ||
      !std::isfinite(determinant))
    return {};
  const CairoSurface surface =
      inverse ? (surfaces ? surfaces->InverseAlphaOf(brush.GetBitmap()) : GdiBitmap::InverseAlphaOf(brush.GetBitmap()))
      : luminosity ? (surfaces ? surfaces->LuminosityOf(brush.GetBitmap()) : GdiBitmap::LuminosityOf(brush.GetBitmap()))
      : surfaces   ? surfaces->SurfaceOf(brush.GetBitmap())
                   : GdiBitmap::FromSource(brush.GetBitmap())->GetCairoSurface();
  if (!surface) return {};
  CairoPattern pattern = AdoptPattern(Cairo().cairo_pattern_create_for_surface(surface.get()));
  // The mask's transform, as set, maps its pixels to device pixels.
  const cairo_matrix_t matrix = ToCairoMatrix(mask->transform.GetInverse());
  Cairo().cairo_pattern_set_matrix(pattern.get(), &matrix);
  // cairo's PDF surface writes a padded copy of the image for each padded drawing; a fill within
  // the bitmap never meets the padding, and then the one image serves every drawing.
  const Size<int> size = brush.GetBitmap()->GetSize();
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const Point<float>& corner : {Point<float>(0, 0), Point<float>(w, 0), Point<float>(0, h), Point<float>(w, h)}) {
    const Point<float> p = mask->transform.TransformPoint(corner);
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  const bool within = bounds.left >= left && bounds.top >= top && bounds.right <= right && bounds.bottom <= bottom;
  // The fill is one rectangle over the bitmap's pixels, neither cut by the page nor by a clip.
  if (within && !state->clip->geometry) {
    constexpr float kSlack = 1e-3f;
    const Rect<float> drawn = geometry->GetBound(transform);
    Geometry box;
    box.Rectangle(geometry->GetBound(Matrix::Identity()));
    const bool rectangle = geometry->IsEqual(std::make_shared<Geometry>(box)) && transform.b == 0.0f &&
                           transform.c == 0.0f && mask->transform.b == 0.0f && mask->transform.c == 0.0f;
    bare = rectangle && std::fabs(drawn.left - left) < kSlack && std::fabs(drawn.top - top) < kSlack &&
           std::fabs(drawn.right - right) < kSlack && std::fabs(drawn.bottom - bottom) < kSlack &&
           drawn.left == bounds.left && drawn.top == bounds.top && drawn.right == bounds.right &&
           drawn.bottom == bounds.bottom;
  }
  Cairo().cairo_pattern_set_extend(
      pattern.get(), within ? CAIRO_EXTEND_NONE : CairoExtendOf(brush.GetExtendModeX(), brush.GetExtendModeY()));
  Cairo().cairo_pattern_set_filter(pattern.get(), CairoFilterOf(brush.GetInterpolationMode()));
  return pattern;
}

void GdiPipeLine::PaintThroughMask(const GdiPaint& paint, const Rect<float>& bounds) {
  if (!(paint.alpha > 0.0)) return;
  // The coverage carries the path, clip and masks, so cairo adds no clip of its own.
  const std::shared_ptr<GdiColorSource> coverage = RenderOffscreen(bounds, NewShared<SolidBrush>(0xFFFFFFFFu));
  GdiPaint mask = coverage ? coverage->GetPaint(&bounds) : GdiPaint{};
  if (!mask.pattern) return;
  const cairo_operator_t op = interpolate ? CAIRO_OPERATOR_SOURCE : CairoOperatorOf(state->blendMode);
  const bool grouped = ClipsInsideAGroup(context, op);
  Cairo().cairo_save(context);
  if (grouped) Cairo().cairo_push_group(context);
  // The coverage picture's edges are padded: nothing may reach past the pixels it was drawn on.
  const double left = std::floor(bounds.left);
  const double top = std::floor(bounds.top);
  Cairo().cairo_rectangle(context, left, top, std::ceil(bounds.right) - left, std::ceil(bounds.bottom) - top);
  Cairo().cairo_clip(context);
  if (interpolate) {
    // Under the source operator the opacity weighs the mask, not the picture.
    if (paint.alpha < 1.0) {
      Cairo().cairo_push_group(context);
      Cairo().cairo_set_source(context, mask.pattern.get());
      Cairo().cairo_paint_with_alpha(context, paint.alpha);
      mask.pattern = AdoptPattern(Cairo().cairo_pop_group(context));
    }
    Cairo().cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    Cairo().cairo_set_source(context, paint.pattern.get());
  } else if (paint.alpha < 1.0) {
    Cairo().cairo_push_group(context);
    Cairo().cairo_set_source(context, paint.pattern.get());
    Cairo().cairo_paint_with_alpha(context, paint.alpha);
    Cairo().cairo_pop_group_to_source(context);
    Cairo().cairo_set_operator(context, grouped ? CAIRO_OPERATOR_OVER : op);
  } else {
    Cairo().cairo_set_operator(context, grouped ? CAIRO_OPERATOR_OVER : op);
    Cairo().cairo_set_source(context, paint.pattern.get());
  }
  Cairo().cairo_mask(context, mask.pattern.get());
  if (grouped) {
    Cairo().cairo_pop_group_to_source(context);
    Cairo().cairo_set_operator(context, op);
    Cairo().cairo_paint(context);
  }
  Cairo().cairo_restore(context);
}

void GdiPipeLine::RenderMaskedFill(const Rect<float>& bounds) {
  colorSource = colorSource ? RenderOffscreen(bounds, colorSource->GetBrush()) : nullptr;
}

std::shared_ptr<GdiColorSource> GdiPipeLine::RenderOffscreen(const Rect<float>& bounds,
                                                             const std::shared_ptr<Brush>& brush) {
  // Whole device pixels, so that the picture lands on the device without resampling.
  const int left = static_cast<int>(std::floor(bounds.left));
  const int top = static_cast<int>(std::floor(bounds.top));
  const int width = static_cast<int>(std::ceil(bounds.right)) - left;
  const int height = static_cast<int>(std::ceil(bounds.bottom)) - top;
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), PixelFormat::PARGB32, 96.0f, 96.0f);
  {
    SwRenderTarget offscreen(NewShared<SwBitmapSurface>(bitmap));
    const Matrix offset = Translation(static_cast<float>(-left), static_cast<float>(-top));
    offscreen.BeginPaint();
    offscreen.Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
    offscreen.SetInterpolationMode(state->interpolationMode);
    MaskPlacement opacity(state->opacityMask, offset);
    MaskPlacement shape(state->shapeMask, offset);
    if (state->opacityMask) offscreen.SetOpacityMask(state->opacityMask->brush, state->opacityMask->type);
    if (state->shapeMask) offscreen.SetShapeMask(state->shapeMask->brush, state->shapeMask->type);
    if (state->clip->geometry) {
      offscreen.SetTransform(offset);
      offscreen.ClipGeometry(state->clip->geometry, CombineMode::Intersect);
    }
    offscreen.SetTransform(offset * transform);
    // A copy of the brush carries the offset, so the caller's brush keeps its transform.
    std::shared_ptr<Brush> placed = brush;
    if (brush->GetType() == Brush::Type::Solid) {
      placed = std::make_shared<SolidBrush>(static_cast<const SolidBrush&>(*brush));
    } else if (brush->GetType() == Brush::Type::Bitmap) {
      placed = std::make_shared<BitmapBrush>(static_cast<const BitmapBrush&>(*brush));
    } else if (brush->GetType() == Brush::Type::Gradient) {
      placed = std::make_shared<GradientBrush>(static_cast<const GradientBrush&>(*brush));
    }
    placed->SetTransform(offset * brush->GetTransform());
    offscreen.FillGeometry(geometry, placed);
    offscreen.EndPaint();
  }
  auto picture = std::make_shared<BitmapBrush>(bitmap);
  picture->SetInterpolationMode(InterpolationMode::NearestNeighbor);
  picture->SetTransform(Translation(static_cast<float>(left), static_cast<float>(top)));
  return CreateGdiColorSource(picture, Matrix::Identity());
}

}  // namespace Graphics
