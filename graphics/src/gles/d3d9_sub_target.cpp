#include "gles/d3d9_sub_target.h"

#include <algorithm>
#include <cmath>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "geometry/rasterize_geometry.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_layer_sub_target.h"
#include "gles/d3d9_rasterization_sink.h"
#include "gles/d3d9_target_space.h"
#include "gles/scoped_resource_lock.h"
#include "graphics/brush.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "software/sw_glyph_masks.h"

namespace Graphics {

namespace {

// All four strict, so that touching edges do not count.
bool Overlap(const Rect<float>& a, const Rect<float>& b) {
  return a.right > b.left && a.bottom > b.top && a.left < b.right && a.top < b.bottom;
}

bool Finite(const Rect<float>& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

bool Finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e) &&
         std::isfinite(m.f);
}

}  // namespace

D3D9SubTarget::D3D9SubTarget(std::shared_ptr<D3D9Device> device)
    : device_(std::move(device)),
      shaders_(device_->GetShaderCache()),
      state_(std::make_shared<D3D9State>(device_)),
      vertices_(std::make_shared<D3D9VertexBuffer>(device_)) {}

D3D9SubTarget::~D3D9SubTarget() = default;

void D3D9SubTarget::Begin() {
  state_ = std::make_shared<D3D9State>(device_);
  device_->BeginResourceUse();
}

void D3D9SubTarget::End() {
  DrawPending();
  device_->EndResourceUse();
  saved_.clear();
  state_ = std::make_shared<D3D9State>(device_);
}

void D3D9SubTarget::PushState() { saved_.push_front(state_->Clone()); }

void D3D9SubTarget::PopState() {
  if (saved_.empty()) return;
  state_ = saved_.front();
  saved_.pop_front();
}

Matrix D3D9SubTarget::GetTransform() const {
  const Matrix placement = baseMatrix_.IsIdentity() ? TargetSpace::Translation(offset_.x, offset_.y)
                                                    : TargetSpace::Translation(offset_.x, offset_.y) * baseMatrix_;
  return placement * state_->transform;
}

void D3D9SubTarget::SetTransform(const Matrix& transform) {
  const Matrix placement = baseMatrix_.IsIdentity() ? TargetSpace::Translation(offset_.x, offset_.y)
                                                    : TargetSpace::Translation(offset_.x, offset_.y) * baseMatrix_;
  state_->transform = placement.IsIdentity() ? transform : placement.GetInverse() * transform;
}

Matrix D3D9SubTarget::GetDrawingTransform() const {
  return baseMatrix_.IsIdentity() ? state_->transform : baseMatrix_ * state_->transform;
}

Rect<float> D3D9SubTarget::GetDrawableBounds() const {
  const Size<int> size = colorTexture_ ? colorTexture_->GetSize() : Size<int>(0, 0);
  const Rect<int> r = Rect<int>::Intersect(bounds_, Rect<int>(0, 0, size.width, size.height));
  return Rect<float>(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                     static_cast<float>(r.bottom));
}

int D3D9SubTarget::GetPrimitiveCount() const {
  const int vertices = static_cast<int>(vertices_->GetPending().size()) + vertices_->GetUploadedCount();
  return std::max(0, vertices - 2);
}

void D3D9SubTarget::SetPlacement(const Matrix& baseMatrix, const Point<int>& offset, const Rect<int>& bounds) {
  baseMatrix_ = baseMatrix;
  offset_ = offset;
  bounds_ = bounds;
}

void D3D9SubTarget::Clear(const Color& color) {
  if (!colorTexture_) return;
  ScopedResourceLock guard(device_);
  // The clear replaces every pixel: fills still pending would otherwise land on top of it.
  vertices_->Clear();
  batch_.rects.clear();
  batch_.united = Rect<float>(0, 0, 0, 0);
  colorTexture_->ColorFill(nullptr, Color(color.r * color.a, color.g * color.a, color.b * color.a, color.a));
}

std::shared_ptr<D3D9MaskSource> D3D9SubTarget::MaskOf(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type) {
  auto source = D3D9ColorSource::FromBrush(device_, brush, TargetSpace::Translation(offset_.x, offset_.y),
                                           GetDrawableBounds(), shaders_);
  if (!source) return nullptr;
  auto mask = std::make_shared<D3D9MaskSource>();
  mask->source = std::move(source);
  mask->type = type;
  return mask;
}

void D3D9SubTarget::SetOpacityMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type) {
  if (auto mask = MaskOf(brush, type)) state_->opacityMask = std::move(mask);
}

void D3D9SubTarget::SetShapeMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type) {
  if (auto mask = MaskOf(brush, type)) state_->shapeMask = std::move(mask);
}

void D3D9SubTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  // The clip changes in place: a pending batch on the same clipping was made under the old one.
  if (batch_.clipping && batch_.clipping == state_->clipping) DrawPending();
  state_->Clip(std::move(geometry), baseMatrix_, mode);
}

void D3D9SubTarget::FillGeometry(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Brush>& brush) {
  if (!geometry || !brush) return;
  const Matrix transform = GetDrawingTransform();
  if (!Finite(transform)) return;
  const Rect<float> bounds = geometry->GetBound(transform);
  const Rect<float> drawable = GetDrawableBounds();
  if (!Finite(bounds) || !Overlap(bounds, drawable)) return;
  const Rect<float> area(std::max(bounds.left, drawable.left), std::max(bounds.top, drawable.top),
                         std::min(bounds.right, drawable.right), std::min(bounds.bottom, drawable.bottom));
  auto source =
      D3D9ColorSource::FromBrush(device_, brush, TargetSpace::Translation(offset_.x, offset_.y), area, shaders_);
  if (!source) return;
  FillWithSource(geometry, source, nullptr);
}

void D3D9SubTarget::FillWithSource(const std::shared_ptr<Geometry>& geometry,
                                   const std::shared_ptr<D3D9ColorSource>& source,
                                   const std::shared_ptr<D3D9MaskSource>& extraMask) {
  const Matrix transform = GetDrawingTransform();
  if (!Finite(transform)) return;
  const Rect<float> bounds = geometry->GetBound(transform);
  const Rect<float> drawable = GetDrawableBounds();
  if (!Finite(bounds) || !Overlap(bounds, drawable)) return;
  if (!CanJoinBatch(source, bounds)) {
    DrawPending();
    StartBatch(source, extraMask);
  }
  if (bounds.right > bounds.left && bounds.bottom > bounds.top) {
    batch_.united = batch_.rects.empty() ? bounds : Rect<float>::Union(batch_.united, bounds);
    batch_.rects.push_back(bounds);
  }
  const std::uint32_t color = GetFillColor(source->color).ToARGB();
  SwGlyphMasks::Placed placed;
  std::shared_ptr<const SwCoverageMask> own;
  const Rect<int> area(static_cast<int>(std::floor(drawable.left)), static_cast<int>(std::floor(drawable.top)),
                       static_cast<int>(std::ceil(drawable.right)), static_cast<int>(std::ceil(drawable.bottom)));
  if (geometry->GetStableId() != 0 && (SwGlyphMasks::Place(*geometry, transform, placed) ||
                                       SwGlyphMasks::PlaceUncached(*geometry, transform, area, placed, own))) {
    // A glyph: the software target's cached mask (or, too large to keep, the same paint made for
    // this fill), so that both back ends paint the same pixels.
    auto sink = std::make_shared<D3D9RasterizationSink>(vertices_, color);
    const SwCoverageMask& mask = *placed.mask;
    const auto first = static_cast<std::int64_t>(drawable.left), end = static_cast<std::int64_t>(drawable.right);
    for (std::int32_t r = 0; r < mask.height; ++r) {
      const std::int64_t row = placed.top + r;
      if (row < static_cast<std::int64_t>(drawable.top) || row >= static_cast<std::int64_t>(drawable.bottom)) continue;
      const std::uint8_t* paint =
          mask.paint.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(mask.width);
      const auto from = static_cast<std::int32_t>(std::clamp<std::int64_t>(first - placed.left, 0, mask.width));
      const auto to = static_cast<std::int32_t>(std::clamp<std::int64_t>(end - placed.left, 0, mask.width));
      for (std::int32_t x = from; x < to;) {
        std::int32_t next = x + 1;
        while (next < to && paint[next] == paint[x]) ++next;
        sink->AddPaintRun(static_cast<std::int32_t>(row), static_cast<std::int32_t>(placed.left + x),
                          static_cast<std::int32_t>(placed.left + next), paint[x], next >= to || paint[next] == 0);
        x = next;
      }
    }
    return;
  }
  if (geometry->GetFineCoverage()) {
    // Stems thinner than a pixel get the share of it that the software target gives them.
    constexpr std::int32_t kFine = D3D9RasterizationSink::kFine;
    constexpr float kScale = static_cast<float>(kFine);
    auto sink = std::make_shared<D3D9RasterizationSink>(vertices_, color, static_cast<std::int32_t>(drawable.right));
    RasterizeGeometry(
        Matrix(kScale, 0, 0, kScale, 0, 0) * transform,
        Rect<float>(drawable.left * kScale, drawable.top * kScale, drawable.right * kScale, drawable.bottom * kScale),
        geometry, sink);
    sink->Flush();
    return;
  }
  auto sink = std::make_shared<D3D9RasterizationSink>(vertices_, color);
  RasterizeGeometry(transform, drawable, geometry, sink);
}

void D3D9SubTarget::StartBatch(const std::shared_ptr<D3D9ColorSource>& source,
                               const std::shared_ptr<D3D9MaskSource>& extraMask) {
  batch_.rects.clear();
  batch_.united = Rect<float>(0, 0, 0, 0);
  batch_.source = source;
  batch_.extraMask = extraMask;
  batch_.blendMode = state_->blendMode;
  batch_.opacityMask = state_->opacityMask;
  batch_.shapeMask = state_->shapeMask;
  const bool keep = batch_.clipping && state_->clipping &&
                    (batch_.clipping == state_->clipping || batch_.clipping->IsEqual(*state_->clipping));
  if (!keep) {
    batch_.clipping = state_->clipping;
    batch_.clipMask.reset();
  }
}

bool D3D9SubTarget::BatchAcceptsState() const {
  if (!batch_.source || batch_.extraMask || GetPrimitiveCount() >= kMaxBatchPrimitives) return false;
  if (batch_.blendMode != state_->blendMode || batch_.opacityMask != state_->opacityMask ||
      batch_.shapeMask != state_->shapeMask) {
    return false;
  }
  return batch_.clipping == state_->clipping ||
         (batch_.clipping && state_->clipping && batch_.clipping->IsEqual(*state_->clipping));
}

bool D3D9SubTarget::SameSampling(const D3D9ColorSource& a, const D3D9ColorSource& b) {
  return a.matrix == b.matrix && a.texture == b.texture && a.extendX == b.extendX && a.extendY == b.extendY &&
         a.interpolation == b.interpolation;
}

bool D3D9SubTarget::SameSource(const D3D9ColorSource& a, const D3D9ColorSource& b) {
  return &a == &b || (a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
                      a.color.a == b.color.a && SameSampling(a, b));
}

bool D3D9SubTarget::OverlapsBatch(const Rect<float>& bounds) const {
  if (batch_.rects.empty() || !Overlap(bounds, batch_.united)) return false;
  return std::any_of(batch_.rects.begin(), batch_.rects.end(),
                     [&](const Rect<float>& r) { return Overlap(bounds, r); });
}

void D3D9SubTarget::DrawPending() {
  if (GetPrimitiveCount() > 0 && !batch_.rects.empty() && colorTexture_) {
    try {
      const Size<int> size = colorTexture_->GetSize();
      batch_.clipMask = batch_.clipping ? batch_.clipping->GetMask(size.width, size.height, colorTexture_->GetDpiX(),
                                                                   colorTexture_->GetDpiY())
                                        : nullptr;
      DrawBatch();
    } catch (const Exception&) {
      // The batch is lost; drawing goes on with the next one.
    }
  }
  vertices_->Clear();
  // A device reset takes the buffer's GL objects for good.
  if (!vertices_->IsAllocated()) vertices_ = std::make_shared<D3D9VertexBuffer>(device_);
  batch_.rects.clear();
  batch_.united = Rect<float>(0, 0, 0, 0);
  device_->RenewResourceUse();
}

void D3D9SubTarget::ApplyBatch(D3D9DrawState& pass, const Matrix& placement, const D3D9MaskSource* coverage) const {
  pass.SetBlendMode(batch_.blendMode);
  pass.AddColorSource(*batch_.source, placement);
  if (coverage) pass.AddShapeMask(*coverage->source, coverage->type, Matrix());
  if (batch_.extraMask) pass.AddShapeMask(*batch_.extraMask->source, batch_.extraMask->type, placement);
  if (batch_.clipMask) pass.AddShapeMask(*batch_.clipMask->source, batch_.clipMask->type, placement);
  if (batch_.shapeMask) pass.AddShapeMask(*batch_.shapeMask->source, batch_.shapeMask->type, placement);
  if (batch_.opacityMask) pass.AddOpacityMask(*batch_.opacityMask->source, batch_.opacityMask->type, placement);
}

std::shared_ptr<D3D9RenderTexture> D3D9SubTarget::NewTexture(int w, int h, PixelFormat::Enum format) const {
  const float dpiX = colorTexture_ ? colorTexture_->GetDpiX() : 96.0f;
  const float dpiY = colorTexture_ ? colorTexture_->GetDpiY() : 96.0f;
  auto texture = NewShared<D3D9RenderTexture>(Size<int>(w, h), format, dpiX, dpiY, device_);
  if (!texture->IsAllocated()) throw Exception(ErrorText::FailedToCreateTexture);
  return texture;
}

std::shared_ptr<D3D9RenderTexture> D3D9SubTarget::DrawCoverage(int left, int top, int w, int h) {
  auto coverage = NewTexture(w, h, PixelFormat::ARGB32);
  D3D9DrawState pass(device_, shaders_);
  pass.SetTargetInputs(D3D9TargetInputs());
  pass.SetTarget(coverage);
  pass.SetPositionTransform(TargetSpace::ClipSpace(w, h) * TargetSpace::Translation(-left, -top));
  pass.SetVertices(vertices_);
  pass.Execute();
  return coverage;
}

std::shared_ptr<D3D9VertexBuffer> D3D9SubTarget::CreateQuad(int left, int top, int right, int bottom) const {
  auto quad = std::make_shared<D3D9VertexBuffer>(device_);
  const float l = static_cast<float>(left) - 0.5f, t = static_cast<float>(top) - 0.5f;
  const float r = static_cast<float>(right) - 0.5f, b = static_cast<float>(bottom) - 0.5f;
  quad->GetPending() = {{l, t, 0xFFFFFFFFu}, {r, t, 0xFFFFFFFFu}, {l, b, 0xFFFFFFFFu}, {r, b, 0xFFFFFFFFu}};
  return quad;
}

std::shared_ptr<D3D9LayerSubTarget> D3D9SubTarget::CreateLayer(const LayerParameters& parameters) {
  DrawPending();
  if (!colorTexture_) return nullptr;
  const Matrix t = GetDrawingTransform();
  if (!Finite(t)) return nullptr;
  // The bounds under the linear part, grown by a pixel, then placed by the translation.
  auto box = NewShared<Geometry>();
  box->Rectangle(parameters.bound);
  if (box->IsEmpty()) return nullptr;
  const Rect<float> linear = box->GetBound(Matrix(t.a, t.b, t.c, t.d, 0.0f, 0.0f));
  if (!Finite(linear)) return nullptr;
  const Size<int> size = colorTexture_->GetSize();
  auto clampTo = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  const int left = clampTo(std::floor(static_cast<double>(linear.left) - 1.0 + t.e), size.width);
  const int top = clampTo(std::floor(static_cast<double>(linear.top) - 1.0 + t.f), size.height);
  const int right = clampTo(std::ceil(static_cast<double>(linear.right) + 1.0 + t.e), size.width);
  const int bottom = clampTo(std::ceil(static_cast<double>(linear.bottom) + 1.0 + t.f), size.height);
  if (right <= left || bottom <= top) return nullptr;
  auto layer = std::make_shared<D3D9LayerSubTarget>(device_, parameters);
  layer->SetPlacement(Matrix(t.a, t.b, t.c, t.d, t.e - static_cast<float>(left), t.f - static_cast<float>(top)),
                      Point<int>(offset_.x + left, offset_.y + top), Rect<int>(0, 0, right - left, bottom - top));
  layer->CreateTextures(colorTexture_, Rect<int>(left, top, right, bottom));
  return layer;
}

void D3D9SubTarget::DrawLayer(D3D9LayerSubTarget& layer) {
  const std::shared_ptr<D3D9RenderTexture>& group = layer.GetColorTexture();
  const std::shared_ptr<D3D9RenderTexture>& shape = layer.GetShapeTexture();
  if (!group || !shape) return;
  const Size<int> size = group->GetSize();
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const float dx = static_cast<float>(layer.GetOffset().x - offset_.x);
  const float dy = static_cast<float>(layer.GetOffset().y - offset_.y);
  const Matrix toLayer(1.0f / w, 0.0f, 0.0f, 1.0f / h, -dx / w, -dy / h);
  const float opacity = layer.GetParameters().opacity;
  auto source = std::make_shared<D3D9ColorSource>();
  source->color = Color(opacity, opacity, opacity, opacity);
  source->texture = group;
  source->matrix = toLayer;
  auto mask = std::make_shared<D3D9MaskSource>();
  mask->source = std::make_shared<D3D9ColorSource>();
  mask->source->texture = shape;
  mask->source->matrix = toLayer;
  mask->type = SoftMaskType::Luminosity;
  auto area = NewShared<Geometry>();
  area->Rectangle(layer.GetParameters().bound);
  if (area->IsEmpty()) return;
  FillWithSource(area, source, mask);
}

}  // namespace Graphics
