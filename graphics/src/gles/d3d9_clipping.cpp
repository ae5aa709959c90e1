#include "gles/d3d9_clipping.h"

#include <algorithm>
#include <cmath>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "geometry/rasterize_geometry.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_draw_state.h"
#include "gles/d3d9_rasterization_sink.h"
#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_target_space.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"

namespace Graphics {

namespace {
constexpr float kClipTolerance = 0.25f;
}  // namespace

void D3D9Clipping::AddClip(const Matrix& transform, std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  entries_.push_back(Entry{transform, std::move(geometry), mode});
  mask_.reset();
}

std::shared_ptr<D3D9Clipping> D3D9Clipping::Clone() const {
  auto copy = std::make_shared<D3D9Clipping>(device_);
  copy->entries_ = entries_;
  copy->size_ = size_;
  copy->dpiX_ = dpiX_;
  copy->dpiY_ = dpiY_;
  copy->mask_ = mask_;
  return copy;
}

bool D3D9Clipping::IsEqual(const D3D9Clipping& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  auto it = other.entries_.begin();
  for (const Entry& entry : entries_) {
    if (entry.mode != it->mode || entry.transform != it->transform) return false;
    if (entry.geometry != it->geometry && !(entry.geometry && entry.geometry->IsEqual(it->geometry))) return false;
    ++it;
  }
  return true;
}

std::shared_ptr<Geometry> D3D9Clipping::BuildGeometry(int width, int height) const {
  auto current = NewShared<Geometry>();
  current->Rectangle(Rect<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
  for (const Entry& entry : entries_) {
    auto next = NewShared<Geometry>();
    current->Combine(entry.geometry, entry.transform, entry.mode, kClipTolerance, next);
    current = std::move(next);
  }
  return current;
}

std::shared_ptr<D3D9MaskSource> D3D9Clipping::GetMask(int width, int height, float dpiX, float dpiY) {
  if (entries_.empty()) return mask_;
  // One entry per target size and resolution: a mask placed for another size is never reused.
  if (mask_ && size_.width == width && size_.height == height && dpiX_ == dpiX && dpiY_ == dpiY) return mask_;
  const std::shared_ptr<Geometry> region = BuildGeometry(width, height);
  auto mask = RenderMask(region, width, height, dpiX, dpiY);
  mask_ = std::move(mask);
  size_ = Size<int>(width, height);
  dpiX_ = dpiX;
  dpiY_ = dpiY;
  return mask_;
}

std::shared_ptr<D3D9MaskSource> D3D9Clipping::RenderMask(const std::shared_ptr<Geometry>& region, int width, int height,
                                                         float dpiX, float dpiY) {
  auto mask = std::make_shared<D3D9MaskSource>();
  mask->type = SoftMaskType::Alpha;
  mask->source = std::make_shared<D3D9ColorSource>();
  const Rect<float> bound = region->IsEmpty() ? Rect<float>(0, 0, 0, 0) : region->GetBound(Matrix());
  const bool overlaps = bound.right > bound.left && bound.bottom > bound.top && bound.left < width &&
                        bound.top < height && bound.right > 0 && bound.bottom > 0;
  const PixelRegion pixels = PixelRegion::Of(bound, width, height);
  if (!overlaps || pixels.IsEmpty()) {
    // Nothing of the target is inside the clip: a transparent constant masks every pixel out.
    mask->source->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    return mask;
  }
  // A further ring of untouched texels, so that clamped samples beyond the region read nothing.
  const int left = pixels.left - 1, top = pixels.top - 1;
  const int w = pixels.right + 1 - left, h = pixels.bottom + 1 - top;
  auto texture = NewShared<D3D9RenderTexture>(Size<int>(w, h), PixelFormat::ARGB32, dpiX, dpiY, device_);
  if (!texture->IsAllocated()) throw Exception(ErrorText::FailedToCreateTexture);
  auto vertices = std::make_shared<D3D9VertexBuffer>(device_);
  auto sink = std::make_shared<D3D9RasterizationSink>(vertices, 0xFFFFFFFFu);
  RasterizeGeometry(Matrix(),
                    Rect<float>(static_cast<float>(pixels.left), static_cast<float>(pixels.top),
                                static_cast<float>(pixels.right), static_cast<float>(pixels.bottom)),
                    region, sink);
  D3D9DrawState pass(device_, device_->GetShaderCache());
  pass.SetTargetInputs(D3D9TargetInputs());
  pass.SetTarget(texture);
  pass.SetPositionTransform(TargetSpace::ClipSpace(w, h) * TargetSpace::Translation(-left, -top));
  pass.SetVertices(vertices);
  pass.Execute();
  mask->source->texture = texture;
  mask->source->matrix =
      Matrix(1.0f / static_cast<float>(w), 0.0f, 0.0f, 1.0f / static_cast<float>(h),
             static_cast<float>(-left) / static_cast<float>(w), static_cast<float>(-top) / static_cast<float>(h));
  return mask;
}

}  // namespace Graphics
