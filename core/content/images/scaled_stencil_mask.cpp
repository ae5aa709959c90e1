#include "core/content/images/scaled_stencil_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/brush.h"
#include "graphics/render_target.h"

namespace Core {
namespace {

// The fills of the glyph scopes open on this thread, innermost last.
thread_local std::vector<std::shared_ptr<Graphics::Brush>> glyphFills;

// Larger placements (zoomed far in, mostly off the target) go through the general image path,
// which samples only the pixels drawn.
constexpr double kMaxPixels = 1 << 22;

int LowerEdge(double x, ScaledStencilMask::Edges edges) {
  return edges == ScaledStencilMask::Edges::Round ? static_cast<int>(std::ceil(x + 0.5)) - 1
                                                  : static_cast<int>(std::floor(x));
}

int UpperEdge(double x, ScaledStencilMask::Edges edges) {
  return edges == ScaledStencilMask::Edges::Round ? static_cast<int>(std::ceil(x + 0.5)) - 1
                                                  : static_cast<int>(std::floor(x)) + 1;
}

// The samples each pixel of an axis reads: `first[i]` and `count[i]` for pixel i of `pixels`.
// Shrinking, a pixel reads the next p or p + 1 samples; growing, it reads the sample whose run of
// p or p + 1 pixels it is in. The longer runs come where the remainder carries over.
struct AxisRuns {
  std::vector<int> first;
  std::vector<int> count;
};

AxisRuns MakeRuns(int samples, int pixels) {
  AxisRuns runs;
  runs.first.resize(static_cast<std::size_t>(pixels));
  runs.count.resize(static_cast<std::size_t>(pixels));
  if (pixels < samples) {
    const int p = samples / pixels, q = samples % pixels;
    int carry = 0, next = 0;
    for (int i = 0; i < pixels; ++i) {
      int step = p;
      if ((carry += q) >= pixels) {
        carry -= pixels;
        ++step;
      }
      runs.first[static_cast<std::size_t>(i)] = next;
      runs.count[static_cast<std::size_t>(i)] = step;
      next += step;
    }
  } else {
    const int p = pixels / samples, q = pixels % samples;
    int carry = 0, next = 0;
    for (int s = 0; s < samples; ++s) {
      int step = p;
      if ((carry += q) >= samples) {
        carry -= samples;
        ++step;
      }
      for (int k = 0; k < step && next < pixels; ++k, ++next) {
        runs.first[static_cast<std::size_t>(next)] = s;
        runs.count[static_cast<std::size_t>(next)] = 1;
      }
    }
  }
  return runs;
}

}  // namespace

ScaledStencilMask::GlyphScope::GlyphScope(std::shared_ptr<Graphics::Brush> fill) {
  glyphFills.push_back(std::move(fill));
}
ScaledStencilMask::GlyphScope::~GlyphScope() { glyphFills.pop_back(); }

ScaledStencilMask::Edges ScaledStencilMask::CurrentEdges() { return glyphFills.empty() ? Edges::Cover : Edges::Round; }

std::shared_ptr<Graphics::Brush> ScaledStencilMask::GlyphFill() {
  return glyphFills.empty() ? nullptr : glyphFills.back();
}

ScaledStencilMask::ScaledStencilMask(const Graphics::Rect<int>& rect, std::shared_ptr<Graphics::Bitmap> coverage)
    : rect_(rect), coverage_(std::move(coverage)) {}

std::optional<ScaledStencilMask> ScaledStencilMask::Place(const Graphics::Bitmap& mask,
                                                          const Graphics::Matrix& toDevice, Edges edges) {
  if (mask.GetPixelFormat() != Graphics::PixelFormat::Alpha1) return std::nullopt;
  if (toDevice.b != 0 || toDevice.c != 0 || toDevice.a == 0 || toDevice.d == 0) return std::nullopt;
  const auto size = mask.GetSize();
  const int w = size.width, h = size.height;
  if (w <= 0 || h <= 0) return std::nullopt;

  // The device span of the samples along each axis, and whether the axis runs backwards.
  const double xa = toDevice.e, xb = toDevice.e + static_cast<double>(toDevice.a) * w;
  const double ya = toDevice.f, yb = toDevice.f + static_cast<double>(toDevice.d) * h;
  const bool mirrorX = xb < xa, mirrorY = yb < ya;
  const double left = std::min(xa, xb), right = std::max(xa, xb);
  const double top = std::min(ya, yb), bottom = std::max(ya, yb);
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) {
    return std::nullopt;
  }
  if (right - left > kMaxPixels || bottom - top > kMaxPixels || (right - left + 2) * (bottom - top + 2) > kMaxPixels) {
    return std::nullopt;
  }
  const int x0 = LowerEdge(left, edges), y0 = LowerEdge(top, edges);
  int x1 = UpperEdge(right, edges), y1 = UpperEdge(bottom, edges);
  if (x1 == x0) ++x1;
  if (y1 == y0) ++y1;
  const int pixelsX = x1 - x0, pixelsY = y1 - y0;

  const AxisRuns columns = MakeRuns(w, pixelsX), rows = MakeRuns(h, pixelsY);
  // Row by row, so that only one packed row and one row of sums are held besides the result.
  const int rowBytes = (w + 7) / 8;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes));
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(pixelsX));
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(pixelsX) * static_cast<std::size_t>(pixelsY));
  for (int j = 0; j < pixelsY; ++j) {
    const int firstRow = rows.first[static_cast<std::size_t>(j)];
    const int rowCount = rows.count[static_cast<std::size_t>(j)];
    std::fill(sums.begin(), sums.end(), 0u);
    for (int y = firstRow; y < firstRow + rowCount; ++y) {
      const Graphics::Rect<int> row(0, y, w, y + 1);
      mask.CopyToMemory(&row, bits.data(), rowBytes, rowBytes);
      for (int i = 0; i < pixelsX; ++i) {
        const int first = columns.first[static_cast<std::size_t>(i)];
        for (int x = first; x < first + columns.count[static_cast<std::size_t>(i)]; ++x) {
          // A set bit masks the paint out.
          sums[static_cast<std::size_t>(i)] += ((bits[static_cast<std::size_t>(x >> 3)] >> (7 - (x & 7))) & 1) ^ 1u;
        }
      }
    }
    const int outRow = mirrorY ? pixelsY - 1 - j : j;
    for (int i = 0; i < pixelsX; ++i) {
      const std::uint64_t area =
          static_cast<std::uint64_t>(rowCount) * static_cast<std::uint64_t>(columns.count[static_cast<std::size_t>(i)]);
      // 255 * sum / area with the truncations of a 23-bit fixed-point reciprocal.
      const std::uint64_t reciprocal = (std::uint64_t{255} << 23) / area;
      const int outColumn = mirrorX ? pixelsX - 1 - i : i;
      alpha[static_cast<std::size_t>(outRow) * static_cast<std::size_t>(pixelsX) +
            static_cast<std::size_t>(outColumn)] =
          static_cast<std::uint8_t>((sums[static_cast<std::size_t>(i)] * reciprocal) >> 23);
    }
  }
  auto coverage = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(pixelsX, pixelsY),
                                                     Graphics::PixelFormat::Alpha8, mask.GetDpiX(), mask.GetDpiY());
  coverage->CopyFromMemory(nullptr, alpha.data(), pixelsX, pixelsX);
  return ScaledStencilMask(Graphics::Rect<int>(x0, y0, x1, y1), std::move(coverage));
}

void ScaledStencilMask::Fill(Graphics::RenderTarget& target, std::shared_ptr<Graphics::Brush> fill) const {
  auto shape = std::make_shared<Graphics::BitmapBrush>(coverage_);
  shape->SetTransform(Graphics::Matrix(1, 0, 0, 1, static_cast<float>(rect_.left), static_cast<float>(rect_.top)));
  shape->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
  target.SetShapeMask(shape, Graphics::SoftMaskType::Alpha);
  // Filled in device space: whole-pixel edges stay whole under any translation of the target.
  const Graphics::Matrix previous = target.GetTransform();
  target.SetTransform(Graphics::Matrix());
  target.FillRectangle(Graphics::Rect<float>(static_cast<float>(rect_.left), static_cast<float>(rect_.top),
                                             static_cast<float>(rect_.right), static_cast<float>(rect_.bottom)),
                       std::move(fill));
  target.SetTransform(previous);
}

}  // namespace Core
