#include "gles/d3d9_gradient_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_draw_state.h"
#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_shader_cache.h"
#include "gles/d3d9_vertex_buffer.h"
#include "gles/d3d9_vid_mem_texture.h"
#include "gradients/gradient_sampler.h"
#include "graphics/exception.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"
#include "graphics/tri_mesh_gradient.h"
#include "software/sw_radial_gradient_color_source.h"

namespace Graphics {

namespace {

bool HasStops(const LinearGradientBase& gradient) {
  const auto& stops = gradient.GetGradientStopCollection();
  return stops && !stops->GetStops().empty();
}

// The texture extent of a bounds side: the nearest integer to the length plus one half, ties to
// even, as the software back end sizes its tri-mesh bitmaps.
int Extent(float from, float to) {
  const double length = std::nearbyint(std::fabs(static_cast<double>(to) - from) + 0.5);
  return std::isfinite(length) && length < 1 << 30 ? static_cast<int>(length) : 0;
}

std::shared_ptr<D3D9VidMemTexture> NewStripOrImage(const std::shared_ptr<D3D9Device>& device, const Size<int>& size) {
  auto texture = NewShared<D3D9VidMemTexture>(device, size, PixelFormat::PARGB32, 96.0f, 96.0f, true);
  if (!texture->IsAllocated()) throw Exception(ErrorText::FailedToCreateTexture);
  return texture;
}

// Writes every row of the texture through `fill(row, y)` and uploads it. The unlock runs also when
// a row raises, so the texture never stays locked.
template <typename Fill>
void WriteRows(D3D9VidMemTexture& texture, Fill fill) {
  const LockedData data = texture.Lock(nullptr, LockMode::Write);
  try {
    for (int y = 0; y < texture.GetSize().height; ++y) {
      fill(reinterpret_cast<std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(y) * data.stride), y);
    }
  } catch (...) {
    texture.Unlock();
    throw;
  }
  texture.Unlock();
}

}  // namespace

D3D9GradientTexture::D3D9GradientTexture(std::shared_ptr<D3D9Device> device, std::shared_ptr<D3D9ShaderCache> shaders)
    : device_(std::move(device)), shaders_(std::move(shaders)) {}

void D3D9GradientTexture::Build(const std::shared_ptr<Gradient>& gradient, const TextureMapping& m,
                                const Rect<float>& bounds) {
  if (!gradient || !device_ || !m.IsFinite()) {
    texture_.reset();
    matrix_ = TextureMapping();
    return;
  }
  switch (gradient->GetType()) {
    case Gradient::Type::Linear: BuildLinear(static_cast<const LinearGradient&>(*gradient), m); return;
    case Gradient::Type::Radial: BuildRadial(static_cast<const RadialGradient&>(*gradient), m, bounds); return;
    case Gradient::Type::TriMesh: BuildTriMesh(std::static_pointer_cast<TriMeshGradient>(gradient), m, bounds); return;
  }
  texture_.reset();
  matrix_ = TextureMapping();
}

void D3D9GradientTexture::BuildLinear(const LinearGradient& gradient, const TextureMapping& m) {
  if (!HasStops(gradient)) {
    texture_.reset();
    return;
  }
  const Point<float>& start = gradient.GetStartPoint();
  const Point<float>& end = gradient.GetEndPoint();
  const double sx = m.X(start.x, start.y);
  const double sy = m.Y(start.x, start.y);
  const double dx = m.X(end.x, end.y) - sx;
  const double dy = m.Y(end.x, end.y) - sy;
  const double length = std::hypot(dx, dy);
  // A gradient collapsed to a point paints nothing.
  if (!(length > 0) || !std::isfinite(length)) {
    texture_.reset();
    return;
  }
  const int before = gradient.IsExtendStart() ? 0 : 1;
  const int after = gradient.IsExtendEnd() ? 0 : 1;
  const double wanted = std::nearbyint(length) + 1 + before + after;
  const int width = static_cast<int>(std::min<double>(wanted, device_->GetMaxTextureSize().width));
  const int samples = width - before - after;
  if (samples < 1) {
    texture_.reset();
    return;
  }
  auto texture = NewStripOrImage(device_, Size<int>(width, 1));
  const GradientSampler colors(gradient.GetGradientStopCollection());
  WriteRows(*texture, [&](std::uint32_t* row, int) {
    std::fill(row, row + width, 0u);
    for (int i = 0; i < samples; ++i) {
      const float t = samples == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(samples - 1);
      row[before + i] = colors.GetPremultipliedColor(t);
    }
  });
  // The software gradient takes t = (q - start) . axis / length at the integer position q of a
  // pixel, whose centre is q + 0.5 in device pixels; sample i stands for t = i / (samples - 1) and
  // lies at the centre of its texel. The scale along the axis is exact, so a strip limited to the
  // largest texture still spans the whole gradient.
  const double ux = dx / length;
  const double uy = dy / length;
  const double steps = samples == 1 ? 1.0 : samples - 1.0;
  const double t0 = samples == 1 ? 0.5 : 0.0;
  const double k = steps / length;
  TextureMapping toTexel;
  toTexel.a = k * ux;
  toTexel.c = k * uy;
  toTexel.e = -k * (ux * (sx + 0.5) + uy * (sy + 0.5)) - t0 * steps + 0.5 + before;
  toTexel.b = -uy;
  toTexel.d = ux;
  toTexel.f = uy * sx - ux * sy + 0.5;
  const auto inverse = toTexel.Inverse();
  if (!inverse) {
    texture_.reset();
    return;
  }
  texture_ = std::move(texture);
  matrix_ = *inverse;
}

void D3D9GradientTexture::BuildRadial(const RadialGradient& gradient, const TextureMapping& m,
                                      const Rect<float>& bounds) {
  const int columns = Extent(bounds.left, bounds.right);
  const int rows = Extent(bounds.top, bounds.bottom);
  if (!HasStops(gradient) || columns <= 0 || rows <= 0) {
    texture_.reset();
    return;
  }
  RadialGradientFiller filler;
  const TextureMapping u = TextureMapping::Translation(-bounds.left, -bounds.top) * m;
  PrepareRadialGradient(filler, u.ToMatrix(), 1.0f, gradient);
  auto texture = NewStripOrImage(device_, Size<int>(columns, rows));
  WriteRows(*texture, [&](std::uint32_t* row, int y) { EvaluateRadialGradientSpan(row, filler, 0, columns, y); });
  texture_ = std::move(texture);
  matrix_ = TextureMapping::Translation(bounds.left, bounds.top);
}

void D3D9GradientTexture::BuildTriMesh(const std::shared_ptr<TriMeshGradient>& gradient, const TextureMapping& m,
                                       const Rect<float>& bounds) {
  const int columns = Extent(bounds.left, bounds.right);
  const int rows = Extent(bounds.top, bounds.bottom);
  if (gradient->GetPrimitiveCount() == 0 || columns <= 0 || rows <= 0) {
    texture_.reset();
    return;
  }
  // The vertex colours are straight and interpolated as they are, as the software rasteriser does:
  // the texture holds straight colours and is premultiplied when it is sampled.
  auto target = NewShared<D3D9RenderTexture>(Size<int>(columns, rows), PixelFormat::ARGB32, 96.0f, 96.0f, device_);
  if (!target->IsAllocated()) throw Exception(ErrorText::FailedToCreateTexture);
  auto vertices = std::make_shared<D3D9VertexBuffer>(device_);
  std::vector<D3D9Vertex>& pending = vertices->GetPending();
  pending.reserve(gradient->GetVertexCount());
  for (unsigned int i = 0; i < gradient->GetVertexCount(); ++i) {
    const Vertex& vertex = gradient->GetVertex(i);
    pending.push_back(D3D9Vertex{vertex.point.x, vertex.point.y, vertex.color.ToARGB()});
  }
  // Device pixels of the bounds to the -1..1 space of the texture, row 0 at -1.
  const TextureMapping toClip{2.0 / columns, 0, 0, 2.0 / rows, -1, -1};
  const TextureMapping position = toClip * TextureMapping::Translation(-bounds.left, -bounds.top) * m;
  auto shaders = shaders_ ? shaders_ : std::make_shared<D3D9ShaderCache>(device_);
  D3D9DrawState state(device_, shaders);
  state.SetTargetInputs(D3D9TargetInputs());
  state.SetPositionTransform(position.ToMatrix());
  state.SetTarget(target);
  state.SetVertices(vertices);
  state.Execute();
  texture_ = std::move(target);
  matrix_ = TextureMapping::Translation(bounds.left, bounds.top);
}

}  // namespace Graphics
