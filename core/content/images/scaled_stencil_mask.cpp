#include "core/content/images/scaled_stencil_mask.h"

#include <algorithm>
#include <climits>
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

Graphics::Rect<int> ScaledStencilMask::Everywhere() { return Graphics::Rect<int>(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }

Graphics::Rect<int> ScaledStencilMask::WrittenArea(const Graphics::RenderTarget& target) {
  Graphics::Rect<int> area(0, 0, target.GetWidth(), target.GetHeight());
  int top = 0, bottom = 0;
  if (target.GetWrittenRows(top, bottom)) {
    area.top = std::max(area.top, top);
    area.bottom = std::max(area.top, std::min(area.bottom, bottom));
  }
  return area;
}

ScaledStencilMask::ScaledStencilMask(const Graphics::Rect<int>& rect, std::shared_ptr<Graphics::Bitmap> coverage)
    : rect_(rect), coverage_(std::move(coverage)) {}

std::optional<ScaledStencilMask> ScaledStencilMask::Place(const Graphics::Bitmap& mask,
                                                          const Graphics::Matrix& toDevice, Edges edges,
                                                          const Graphics::Rect<int>& window) {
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

  // The part of the placement inside the window, as offsets into it.
  const auto within = [](int low, int high, int windowLow, int windowHigh, int& first, int& last) {
    first = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{windowLow} - low, 0, high - low));
    last = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{windowHigh} - low, first, high - low));
  };
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  within(x0, x1, window.left, window.right, firstColumn, lastColumn);
  within(y0, y1, window.top, window.bottom, firstRow, lastRow);
  const Graphics::Rect<int> kept(x0 + firstColumn, y0 + firstRow, x0 + lastColumn, y0 + lastRow);
  const int keptX = lastColumn - firstColumn, keptY = lastRow - firstRow;
  if (keptX == 0 || keptY == 0)
    return ScaledStencilMask(Graphics::Rect<int>(kept.left, kept.top, kept.left, kept.top), nullptr);

  // The runs of the whole placement, so that each pixel kept reads the box it reads there.
  const AxisRuns columns = MakeRuns(w, pixelsX), rows = MakeRuns(h, pixelsY);
  // The kept columns in sample order: run i lands in device column i, or mirrored.
  const int firstRun = mirrorX ? pixelsX - lastColumn : firstColumn;
  // Row by row, so that only one packed row, its running counts and one row of sums are held
  // besides the result.
  const int rowBytes = (w + 7) / 8;
  const int sampleLow = columns.first[static_cast<std::size_t>(firstRun)];
  const int sampleHigh = columns.first[static_cast<std::size_t>(firstRun + keptX - 1)] +
                         columns.count[static_cast<std::size_t>(firstRun + keptX - 1)];
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes));
  // painted[x - sampleLow]: the painting samples of the row before sample x.
  std::vector<std::uint32_t> painted(static_cast<std::size_t>(sampleHigh - sampleLow + 1));
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(keptX));
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(keptX) * static_cast<std::size_t>(keptY));
  const int narrowest = *std::min_element(columns.count.begin() + firstRun, columns.count.begin() + firstRun + keptX);
  for (int outRow = firstRow; outRow < lastRow; ++outRow) {
    const int j = mirrorY ? pixelsY - 1 - outRow : outRow;
    const int firstSampleRow = rows.first[static_cast<std::size_t>(j)];
    const int rowCount = rows.count[static_cast<std::size_t>(j)];
    std::fill(sums.begin(), sums.end(), 0u);
    for (int y = firstSampleRow; y < firstSampleRow + rowCount; ++y) {
      const Graphics::Rect<int> row(0, y, w, y + 1);
      mask.CopyToMemory(&row, bits.data(), rowBytes, rowBytes);
      std::uint32_t count = 0;
      for (int x = sampleLow; x < sampleHigh; ++x) {
        // A set bit masks the paint out.
        count += ((bits[static_cast<std::size_t>(x >> 3)] >> (7 - (x & 7))) & 1u) ^ 1u;
        painted[static_cast<std::size_t>(x - sampleLow + 1)] = count;
      }
      for (int k = 0; k < keptX; ++k) {
        const auto i = static_cast<std::size_t>(firstRun + k);
        const auto first = static_cast<std::size_t>(columns.first[i] - sampleLow);
        sums[static_cast<std::size_t>(k)] +=
            painted[first + static_cast<std::size_t>(columns.count[i])] - painted[first];
      }
    }
    // 255 * sum / area with the truncations of a 23-bit fixed-point reciprocal. A pixel's box is p
    // or p + 1 samples wide: two divisions a row, not one a pixel.
    const auto reciprocalOf = [rowCount](int columnCount) {
      return (std::uint64_t{255} << 23) /
             (static_cast<std::uint64_t>(rowCount) * static_cast<std::uint64_t>(columnCount));
    };
    const std::uint64_t narrow = reciprocalOf(narrowest), wide = reciprocalOf(narrowest + 1);
    std::uint8_t* const out =
        alpha.data() + static_cast<std::size_t>(outRow - firstRow) * static_cast<std::size_t>(keptX);
    for (int k = 0; k < keptX; ++k) {
      const int i = firstRun + k;
      const int columnCount = columns.count[static_cast<std::size_t>(i)];
      const std::uint64_t reciprocal = columnCount == narrowest       ? narrow
                                       : columnCount == narrowest + 1 ? wide
                                                                      : reciprocalOf(columnCount);
      // Kept run k lands in kept column k, counted from the right when mirrored.
      out[mirrorX ? keptX - 1 - k : k] =
          static_cast<std::uint8_t>((sums[static_cast<std::size_t>(k)] * reciprocal) >> 23);
    }
  }
  auto coverage = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(keptX, keptY), Graphics::PixelFormat::Alpha8,
                                                     mask.GetDpiX(), mask.GetDpiY());
  coverage->CopyFromMemory(nullptr, alpha.data(), keptX, keptX);
  return ScaledStencilMask(kept, std::move(coverage));
}

void ScaledStencilMask::Fill(Graphics::RenderTarget& target, std::shared_ptr<Graphics::Brush> fill) const {
  if (!coverage_) return;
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
