#include "cairo_print/gdi_sub_target.h"

#include <algorithm>
#include <cmath>

#include "base/new_shared.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_drawn_glyphs.h"
#include "cairo_print/gdi_pipe_line.h"
#include "graphics/glyph_font.h"

namespace Graphics {

namespace {
// Groups cairo may hold inside one another before a closed one is rasterised.
constexpr int kMaxGroupDepth = 16;
// The largest picture a rasterised group gets, in pixels; a larger one is drawn coarser.
constexpr double kMaxFlatPixels = 16.0 * 1024.0 * 1024.0;
}  // namespace

GdiSubTarget::GdiSubTarget(const Size<int>& size, CairoContext context)
    : area_(0, 0, size.width, size.height), hasArea_(size.width > 0 && size.height > 0), context_(std::move(context)) {
  states_.emplace_back();
  if (!context_ || Cairo().cairo_surface_get_type(Cairo().cairo_get_target(context_.get())) == CAIRO_SURFACE_TYPE_IMAGE)
    return;
  cairo_surface_t* surface = Cairo().cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  recording_ = AdoptContext(Cairo().cairo_create(surface));
  Cairo().cairo_surface_destroy(surface);
  cairo_matrix_t matrix;
  Cairo().cairo_get_matrix(context_.get(), &matrix);
  Cairo().cairo_set_matrix(recording_.get(), &matrix);
}

void GdiSubTarget::Draw(const GdiPipeLine& pipeline) {
  GdiPipeLine run = pipeline;
  run.context = context_.get();
  run.surfaces = &surfaces_;
  run.Run();
  if (groups_ > 0 || !recording_) return;
  GdiPipeLine copy = pipeline;
  copy.context = recording_.get();
  copy.surfaces = &surfaces_;
  copy.Run();
}

CairoPattern GdiSubTarget::Backdrop() {
  cairo_t* cr = context_.get();
  if (groups_ > 0) {
    const auto parent =
        std::find_if(layers_.rbegin(), layers_.rend(), [](const OpenLayer& layer) { return layer.grouped; });
    // Inside a knockout group every object meets the group's own start.
    if (parent != layers_.rend() && parent->knockout) return parent->backdrop;
    // A group's content can only be had by closing it: it is reopened with the same content.
    CairoPattern content = AdoptPattern(Cairo().cairo_pop_group(cr));
    Cairo().cairo_push_group(cr);
    Cairo().cairo_save(cr);
    Cairo().cairo_set_source(cr, content.get());
    Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Cairo().cairo_paint(cr);
    Cairo().cairo_restore(cr);
    return content;
  }
  cairo_t* page = recording_ ? recording_.get() : cr;
  CairoPattern content = AdoptPattern(Cairo().cairo_pattern_create_for_surface(Cairo().cairo_get_target(page)));
  // The pattern's space is the target's device space.
  cairo_matrix_t matrix;
  Cairo().cairo_get_matrix(cr, &matrix);
  Cairo().cairo_pattern_set_matrix(content.get(), &matrix);
  return content;
}

GdiSubTarget::~GdiSubTarget() = default;

void GdiSubTarget::PushState() {
  GdiDrawingState copy = states_.back();
  copy.clip = std::make_shared<GdiClipping>(*states_.back().clip);
  states_.push_back(std::move(copy));
}

void GdiSubTarget::PopState() {
  if (states_.size() > 1) states_.pop_back();
}

void GdiSubTarget::BeginLayer(const LayerParameters& parameters) {
  if (!context_) return;
  auto bound = NewShared<Geometry>();
  bound->Rectangle(parameters.bound);
  const GdiDrawingState& parent = Newest();
  const bool direct = !parameters.isolated && !parameters.knockout && parameters.opacity >= 1.0f &&
                      parent.blendMode == BlendMode::Normal && !parent.shapeMask && !parent.opacityMask;
  // Under a blend mode other than normal the group is composited as isolated.
  const bool interpolated = !direct && !parameters.isolated && parent.blendMode == BlendMode::Normal;
  OpenLayer layer;
  layer.bound = bound;
  layer.transform = parent.transform;
  layer.opacity = parameters.opacity;
  layer.knockout = parameters.knockout;
  layer.depth = states_.size();
  layer.grouped = !direct;
  // A knockout group composites each fill with its start, which it needs from the beginning.
  layer.awaitsBackdrop = interpolated && !parameters.knockout;
  if (interpolated && parameters.knockout) {
    TakeBackdrops();
    layer.interpolated = true;
    layer.backdrop = Backdrop();
  }
  GdiDrawingState inner = parent;
  inner.clip = std::make_shared<GdiClipping>(*parent.clip);
  inner.blendMode = BlendMode::Normal;
  inner.shapeMask.reset();
  inner.opacityMask.reset();
  states_.push_back(std::move(inner));
  if (direct) {
    layers_.push_back(std::move(layer));
    ClipGeometry(bound, CombineMode::Intersect);
    return;
  }
  cairo_t* cr = context_.get();
  Cairo().cairo_push_group(cr);
  ++groups_;
  if (layer.backdrop) {
    Cairo().cairo_save(cr);
    Cairo().cairo_set_source(cr, layer.backdrop.get());
    Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Cairo().cairo_paint(cr);
    Cairo().cairo_restore(cr);
  }
  layers_.push_back(std::move(layer));
}

void GdiSubTarget::TakeBackdrops() {
  if (groups_ == 0) return;
  // The innermost groups awaiting their backdrops, outermost last: each needs its parent's whole
  // picture, so a chain of them is closed and reopened outermost first.
  std::vector<OpenLayer*> chain;
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    if (!layer->grouped) continue;
    if (!layer->awaitsBackdrop) break;
    chain.push_back(&*layer);
  }
  if (chain.empty()) return;
  cairo_t* cr = context_.get();
  std::vector<CairoPattern> pictures;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    pictures.push_back(AdoptPattern(Cairo().cairo_pop_group(cr)));
    --groups_;
  }
  for (std::size_t i = chain.size(); i-- > 0;) {
    OpenLayer& layer = *chain[i];
    CairoPattern backdrop = Backdrop();
    Cairo().cairo_push_group(cr);
    ++groups_;
    Cairo().cairo_save(cr);
    if (backdrop) {
      Cairo().cairo_set_source(cr, backdrop.get());
      Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      Cairo().cairo_paint(cr);
    }
    // What the group drew so far was composited under normal, onto transparency.
    Cairo().cairo_set_source(cr, pictures[i].get());
    Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Cairo().cairo_paint(cr);
    Cairo().cairo_restore(cr);
    layer.awaitsBackdrop = false;
    layer.interpolated = true;
  }
}

void GdiSubTarget::EndLayer() {
  if (layers_.empty() || !context_) return;
  const OpenLayer layer = layers_.back();
  layers_.pop_back();
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(layer.depth), states_.end());
  if (!layer.grouped) return;
  GdiPaint paint;
  paint.pattern = AdoptPattern(Cairo().cairo_pop_group(context_.get()));
  --groups_;
  if (Newest().blendMode != BlendMode::Normal) TakeBackdrops();
  paint.alpha = std::isfinite(layer.opacity) ? std::clamp(layer.opacity, 0.0f, 1.0f) : 0.0f;
  if (!hasArea_ || layer.bound->IsEmpty()) return;
  paint.pattern = Bounded(std::move(paint.pattern), layer, groups_);
  if (!paint.pattern) return;
  GdiPipeLine pipeline;
  pipeline.context = context_.get();
  pipeline.area = area_;
  pipeline.transform = layer.transform;
  // The picture goes through the state it began in: its clip, blend mode and masks.
  pipeline.state = &Newest();
  pipeline.geometry = layer.bound;
  pipeline.directPaint = paint;
  pipeline.interpolate = layer.interpolated;
  Draw(pipeline);
}

CairoPattern GdiSubTarget::Bounded(CairoPattern picture, const OpenLayer& layer, int depth) const {
  if (depth < kMaxGroupDepth) return picture;
  if (!IsFiniteMatrix(layer.transform)) return {};
  const Rect<float> bound = layer.bound->GetBound(layer.transform);
  const double left = std::max(std::floor(static_cast<double>(bound.left)), static_cast<double>(area_.left));
  const double top = std::max(std::floor(static_cast<double>(bound.top)), static_cast<double>(area_.top));
  const double right = std::min(std::ceil(static_cast<double>(bound.right)), static_cast<double>(area_.right));
  const double bottom = std::min(std::ceil(static_cast<double>(bound.bottom)), static_cast<double>(area_.bottom));
  // NaN bounds fail these comparisons too: such a picture covers nothing.
  if (!(right > left) || !(bottom > top)) return {};
  const double scale = std::min(1.0, std::sqrt(kMaxFlatPixels / ((right - left) * (bottom - top))));
  const int width = std::max(1, static_cast<int>(std::ceil((right - left) * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil((bottom - top) * scale)));
  CairoSurface image = AdoptSurface(Cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (Cairo().cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return {};
  // Device pixels to the picture's pixels; the group's pattern is placed in device pixels.
  cairo_matrix_t placement;
  Cairo().cairo_matrix_init_scale(&placement, scale, scale);
  Cairo().cairo_matrix_translate(&placement, -left, -top);
  {
    CairoContext cr = AdoptContext(Cairo().cairo_create(image.get()));
    Cairo().cairo_set_matrix(cr.get(), &placement);
    Cairo().cairo_set_source(cr.get(), picture.get());
    Cairo().cairo_paint(cr.get());
  }
  CairoPattern flat = AdoptPattern(Cairo().cairo_pattern_create_for_surface(image.get()));
  Cairo().cairo_pattern_set_matrix(flat.get(), &placement);
  // At the device's resolution each pixel is one device pixel: smoothing would only blur edges.
  if (scale >= 1.0) Cairo().cairo_pattern_set_filter(flat.get(), CAIRO_FILTER_NEAREST);
  return flat;
}

void GdiSubTarget::CloseLayers() {
  while (!layers_.empty()) EndLayer();
}

void GdiSubTarget::Clear(const Color& color) {
  if (!hasArea_ || !context_) return;
  const auto clear = [&color](cairo_t* cr) {
    Cairo().cairo_save(cr);
    Cairo().cairo_reset_clip(cr);
    Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Cairo().cairo_set_source_rgba(cr, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
    Cairo().cairo_paint(cr);
    Cairo().cairo_restore(cr);
  };
  clear(context_.get());
  if (groups_ == 0 && recording_) clear(recording_.get());
}

void GdiSubTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (!brush) return;
  const Matrix transform = brush->GetTransform();
  Newest().opacityMask = std::make_shared<GdiSoftMask>(GdiSoftMask{std::move(brush), type, transform});
}

void GdiSubTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (!brush) return;
  const Matrix transform = brush->GetTransform();
  Newest().shapeMask = std::make_shared<GdiSoftMask>(GdiSoftMask{std::move(brush), type, transform});
}

void GdiSubTarget::ClipGeometry(const std::shared_ptr<Geometry>& geometry, CombineMode::Enum mode) {
  if (!hasArea_ || !geometry) return;
  GdiDrawingState& state = Newest();
  std::shared_ptr<Geometry> current = state.clip->geometry;
  if (!current) {
    current = NewShared<Geometry>();
    current->Rectangle(Rect<float>(0.0f, 0.0f, static_cast<float>(area_.right), static_cast<float>(area_.bottom)));
  }
  // Under a transform that is not finite the clip shuts everything out rather than nothing.
  const Matrix transform = IsFiniteMatrix(state.transform) ? state.transform : Matrix(0, 0, 0, 0, 0, 0);
  auto combined = NewShared<Geometry>();
  current->Combine(geometry, transform, mode, 0.25f, combined);
  state.clip->geometry = combined;
}

void GdiSubTarget::FillGlyphRun(const GlyphRun& run, const std::shared_ptr<Brush>& brush) {
  if (!hasArea_ || !context_ || !brush) return;
  const GdiDrawingState& state = Newest();
  // What the glyphs are drawn through must be a cairo clip and operator: masks and knockout are
  // drawn on the outline.
  const CairoFontFace face = fontFaces_ && !state.shapeMask && !state.opacityMask && !InKnockoutLayer()
                                 ? fontFaces_->FaceOf(run.font)
                                 : CairoFontFace();
  if (!face) {
    // The outline of a font without a program is no more than its glyphs' boxes: such glyphs are
    // drawn by the caller where they cannot be shown.
    if (!run.font->GetDrawings()) FillGeometry(run.outline, brush);
    return;
  }
  if (GdiDrawnGlyphs* drawn = GdiDrawnGlyphs::Of(face.get())) {
    for (const GlyphRun::Glyph& glyph : run.glyphs) drawn->NoteAdvance(glyph.index, glyph.advance);
  }
  if (state.blendMode != BlendMode::Normal) TakeBackdrops();
  GdiPipeLine pipeline;
  pipeline.context = context_.get();
  pipeline.area = area_;
  pipeline.transform = Newest().transform;
  pipeline.state = &Newest();
  pipeline.geometry = run.outline;
  pipeline.colorSource = CreateGdiColorSource(brush, Matrix::Identity());
  pipeline.glyphs = &run;
  pipeline.fontFace = face;
  Draw(pipeline);
}

bool GdiSubTarget::CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index) {
  if (!hasArea_ || !context_ || !fontFaces_ || !font || !font->GetDrawings()) return false;
  const GdiDrawingState& state = Newest();
  if (state.shapeMask || state.opacityMask || InKnockoutLayer()) return false;
  GdiDrawnGlyphs* drawn = GdiDrawnGlyphs::Of(fontFaces_->FaceOf(font).get());
  return drawn && drawn->IsKept(index, *font->GetDrawings());
}

void GdiSubTarget::FillGeometry(std::shared_ptr<Geometry> geometry, const std::shared_ptr<Brush>& brush) {
  if (!hasArea_ || !context_ || !brush) return;
  if (Newest().blendMode != BlendMode::Normal) TakeBackdrops();
  GdiPipeLine pipeline;
  pipeline.context = context_.get();
  pipeline.area = area_;
  pipeline.transform = Newest().transform;
  pipeline.state = &Newest();
  pipeline.geometry = std::move(geometry);
  pipeline.colorSource = CreateGdiColorSource(brush, Matrix::Identity());
  pipeline.knockout = InKnockoutLayer();
  if (pipeline.knockout) pipeline.knockoutBackdrop = layers_.back().backdrop;
  Draw(pipeline);
}

}  // namespace Graphics
