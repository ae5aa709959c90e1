#include "software/tri_mesh_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/error_texts.h"
#include "bitmaps/bitmap_lock.h"
#include "graphics/exception.h"
#include "pixels/pixel_helpers.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
// Products of fixed-point coordinates exceed 64 bits for far-away vertices; 128-bit arithmetic
// keeps every edge exact.
__extension__ typedef __int128 Wide;

// Fixed point of 1/16 pixel measured from pixel centres: round((v - 0.5) * 16), halves to even.
// Vertices further out than 2^36 pixels are held there.
std::int64_t ToFixed(float v) {
  float scaled = (v - 0.5f) * 16.0f;
  constexpr float kLimit = 1099511627776.0f;  // 2^40
  scaled = std::clamp(scaled, -kLimit, kLimit);
  return static_cast<std::int64_t>(FloatMath::RoundHalfEven(scaled));
}

// Ceiling of n / d for d > 0.
std::int64_t CeilDiv(Wide n, Wide d) {
  Wide q = n / d;
  if (n % d > 0) ++q;
  return static_cast<std::int64_t>(q);
}

// Ceiling of v / 16.
std::int64_t Ceil16(std::int64_t v) { return (v + 15) >> 4; }

struct FixedVertex {
  std::int64_t x;
  std::int64_t y;
  const Color* color;
};

// The first pixel column right of (or on) the edge from a (going down by dy, across by dx) at the
// height of row j's centre.
std::int64_t EdgeColumn(const FixedVertex& a, std::int64_t dx, std::int64_t dy, std::int64_t j) {
  return CeilDiv(static_cast<Wide>(dy) * a.x + static_cast<Wide>(16 * j - a.y) * dx, static_cast<Wide>(16) * dy);
}

std::uint32_t PackChannel(float v) {
  if (!(v > 0.0f)) return 0;
  if (v > 1.0f) v = 1.0f;
  return static_cast<std::uint32_t>(FloatMath::RoundHalfEvenToInt(v * 255.0f));
}
}  // namespace

void RasterizeGouraudTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int width, int height,
                              std::uint8_t* firstRow, int stride) {
  const Vertex* v[3] = {&a, &b, &c};
  for (const Vertex* p : v) {
    if (!std::isfinite(p->point.x) || !std::isfinite(p->point.y)) return;
  }
  std::stable_sort(std::begin(v), std::end(v),
                   [](const Vertex* l, const Vertex* r) { return l->point.y < r->point.y; });
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  auto all = [&](auto test) { return test(*v[0]) && test(*v[1]) && test(*v[2]); };
  if (all([](const Vertex& p) { return p.point.x < 0.0f; }) || all([&](const Vertex& p) { return p.point.x >= w; }) ||
      all([](const Vertex& p) { return p.point.y < 0.0f; }) || all([&](const Vertex& p) { return p.point.y >= h; })) {
    return;
  }

  const FixedVertex top{ToFixed(v[0]->point.x), ToFixed(v[0]->point.y), &v[0]->color};
  const FixedVertex middle{ToFixed(v[1]->point.x), ToFixed(v[1]->point.y), &v[1]->color};
  const FixedVertex bottom{ToFixed(v[2]->point.x), ToFixed(v[2]->point.y), &v[2]->color};
  const std::int64_t dx01 = middle.x - top.x, dy01 = middle.y - top.y;
  const std::int64_t dx02 = bottom.x - top.x, dy02 = bottom.y - top.y;
  const std::int64_t dx12 = bottom.x - middle.x, dy12 = bottom.y - middle.y;
  if (dy02 == 0) return;
  if (static_cast<Wide>(dx01) * dy02 - static_cast<Wide>(dx02) * dy01 == 0) return;  // no area

  // Colour planes in pixel units.
  const float fdx01 = static_cast<float>(dx01) / 16.0f, fdy01 = static_cast<float>(dy01) / 16.0f;
  const float fdx02 = static_cast<float>(dx02) / 16.0f, fdy02 = static_cast<float>(dy02) / 16.0f;
  const float d = fdx01 * fdy02 - fdx02 * fdy01;
  const Color& c0 = *top.color;
  const float base[4] = {c0.r, c0.g, c0.b, c0.a};
  const float d1[4] = {middle.color->r - c0.r, middle.color->g - c0.g, middle.color->b - c0.b, middle.color->a - c0.a};
  const float d2[4] = {bottom.color->r - c0.r, bottom.color->g - c0.g, bottom.color->b - c0.b, bottom.color->a - c0.a};
  float ddx[4];
  float ddy[4];
  for (int k = 0; k < 4; ++k) {
    ddx[k] = (d1[k] * fdy02 - d2[k] * fdy01) / d;
    ddy[k] = (d2[k] * fdx01 - d1[k] * fdx02) / d;
  }

  // The middle vertex lies left of the long edge when its x is below the long edge's x there.
  const std::int64_t longEdgeX = CeilDiv(static_cast<Wide>(dy02) * top.x + static_cast<Wide>(dy01) * dx02, dy02);
  const bool middleLeft = middle.x < longEdgeX;

  const std::int64_t firstRowIndex = std::max<std::int64_t>(Ceil16(top.y), 0);
  const std::int64_t middleRowIndex = Ceil16(middle.y);
  const std::int64_t endRowIndex = std::min<std::int64_t>(Ceil16(bottom.y), height);
  for (std::int64_t j = firstRowIndex; j < endRowIndex; ++j) {
    const std::int64_t longColumn = EdgeColumn(top, dx02, dy02, j);
    const std::int64_t shortColumn =
        j < middleRowIndex ? EdgeColumn(top, dx01, dy01, j) : EdgeColumn(middle, dx12, dy12, j);
    const std::int64_t first = std::max<std::int64_t>(middleLeft ? shortColumn : longColumn, 0);
    const std::int64_t end = std::min<std::int64_t>(middleLeft ? longColumn : shortColumn, width);
    if (first >= end) continue;
    const float fx = static_cast<float>(16 * first - top.x) / 16.0f;
    const float fy = static_cast<float>(16 * j - top.y) / 16.0f;
    float channel[4];
    for (int k = 0; k < 4; ++k) channel[k] = base[k] + ddx[k] * fx + ddy[k] * fy;
    std::uint8_t* row = firstRow + static_cast<std::ptrdiff_t>(j) * stride;
    for (std::int64_t i = first; i < end; ++i) {
      const std::uint32_t pixel = PackChannel(channel[3]) << 24 | PackChannel(channel[0]) << 16 |
                                  PackChannel(channel[1]) << 8 | PackChannel(channel[2]);
      const std::uint32_t value = PremultiplyPixel(pixel);
      std::memcpy(row + 4 * i, &value, 4);
      for (int k = 0; k < 4; ++k) channel[k] += ddx[k];
    }
  }
}

void RasterizeTriMesh(const std::shared_ptr<TriMeshGradient>& gradient, const std::shared_ptr<BitmapBase>& target,
                      const Matrix& transform) {
  if (!gradient || !target) return;
  if (PixelFormat::GetBitsPerPixel(target->GetPixelFormat()) != 32) throw Exception(ErrorText::BadPixelFormat);
  const Size<int> size = target->GetSize();
  const unsigned int count = gradient->GetVertexCount();
  if (count < 3) return;
  std::vector<Vertex> vertices(gradient->GetVertices(), gradient->GetVertices() + count);
  for (Vertex& vertex : vertices) vertex.point = transform.TransformPoint(vertex.point);
  BitmapLock lock(*target, nullptr, LockMode::Write);
  for (unsigned int i = 2; i < count; ++i) {
    RasterizeGouraudTriangle(vertices[i - 2], vertices[i - 1], vertices[i], size.width, size.height, lock.Data().data,
                             lock.Data().stride);
  }
}

}  // namespace Graphics
