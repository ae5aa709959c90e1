#include "cairo_print/gdi_sub_target.h"

#include <algorithm>
#include <cmath>

#include "base/new_shared.h"
#include "cairo_print/gdi_pipe_line.h"

namespace Graphics {

GdiSubTarget::GdiSubTarget(const Size<int>& size, CairoContext context)
    : area_(0, 0, size.width, size.height), hasArea_(size.width > 0 && size.height > 0), context_(std::move(context)) {
  states_.emplace_back();
  if (!context_ || cairo_surface_get_type(cairo_get_target(context_.get())) == CAIRO_SURFACE_TYPE_IMAGE) return;
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  recording_ = AdoptContext(cairo_create(surface));
  cairo_surface_destroy(surface);
  cairo_matrix_t matrix;
  cairo_get_matrix(context_.get(), &matrix);
  cairo_set_matrix(recording_.get(), &matrix);
}

void GdiSubTarget::Draw(const GdiPipeLine& pipeline) {
  GdiPipeLine run = pipeline;
  run.context = context_.get();
  run.Run();
  if (groups_ > 0 || !recording_) return;
  GdiPipeLine copy = pipeline;
  copy.context = recording_.get();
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
    CairoPattern content = AdoptPattern(cairo_pop_group(cr));
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_set_source(cr, content.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    return content;
  }
  cairo_t* page = recording_ ? recording_.get() : cr;
  CairoPattern content = AdoptPattern(cairo_pattern_create_for_surface(cairo_get_target(page)));
  // The pattern's space is the target's device space.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_pattern_set_matrix(content.get(), &matrix);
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
  layer.interpolated = interpolated;
  if (interpolated) layer.backdrop = Backdrop();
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
  cairo_push_group(cr);
  ++groups_;
  if (layer.backdrop) {
    cairo_save(cr);
    cairo_set_source(cr, layer.backdrop.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  layers_.push_back(std::move(layer));
}

void GdiSubTarget::EndLayer() {
  if (layers_.empty() || !context_) return;
  const OpenLayer layer = layers_.back();
  layers_.pop_back();
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(layer.depth), states_.end());
  if (!layer.grouped) return;
  GdiPaint paint;
  paint.pattern = AdoptPattern(cairo_pop_group(context_.get()));
  --groups_;
  paint.alpha = std::isfinite(layer.opacity) ? std::clamp(layer.opacity, 0.0f, 1.0f) : 0.0f;
  if (!hasArea_ || layer.bound->IsEmpty()) return;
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

void GdiSubTarget::CloseLayers() {
  while (!layers_.empty()) EndLayer();
}

void GdiSubTarget::Clear(const Color& color) {
  if (!hasArea_ || !context_) return;
  const auto clear = [&color](cairo_t* cr) {
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
    cairo_paint(cr);
    cairo_restore(cr);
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

void GdiSubTarget::FillGeometry(std::shared_ptr<Geometry> geometry, const std::shared_ptr<Brush>& brush) {
  if (!hasArea_ || !context_ || !brush) return;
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
