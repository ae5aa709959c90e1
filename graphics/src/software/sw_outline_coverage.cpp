/*
 * Measures a transformed geometry into a byte mask by replaying its figures into FreeType outline
 * arrays and rendering those with a span callback. The recorder's vectors back the outline without
 * a copy, so they must live and stay unchanged until rendering ends. The outline's box, cut to the
 * optional rectangle, fixes the mask's size before the callback fills it. A null result means no
 * mask could be made, an empty mask that nothing falls inside the rectangle.
 */
#include "software/sw_outline_coverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "base/new_shared.h"

namespace Graphics {
namespace {

// The figures as FreeType's outline arrays, y turned up, in 26.6 fixed point.
class OutlineRecorder : public GeometrySink {
 public:
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> contours;
  bool evenOdd = false;
  bool fits = true;

  void SetFillRule(FillRule::Enum rule) override { evenOdd = rule != FillRule::NonZero; }
  void BeginFigure(const Point<float>& start) override {
    // A figure that was never ended is closed here, so that its points do not run into the new
    // one.
    CloseContour();
    Add(start, FT_CURVE_TAG_ON);
  }
  void EndFigure() override { CloseContour(); }
  void EndFigureClose() override { CloseContour(); }
  void LineTo(const Point<float>& point) override { Add(point, FT_CURVE_TAG_ON); }
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override {
    Add(control1, FT_CURVE_TAG_CUBIC);
    Add(control2, FT_CURVE_TAG_CUBIC);
    Add(end, FT_CURVE_TAG_ON);
  }
  // Ends the open contour; FreeType closes every contour itself.
  void CloseContour() {
    // Index of the open contour's first point. When the last contour ends at 3 and there are 4
    // points, nothing is open and nothing is added, so repeated calls do no harm.
    const auto first = contours.empty() ? 0 : static_cast<std::size_t>(contours.back()) + 1;
    if (points.size() > first) contours.push_back(static_cast<short>(points.size() - 1));
  }

 private:
  // 26.6 values past this leave the scan converter's own fixed point.
  static constexpr double kLimit = static_cast<double>(1 << 30);

  void Add(const Point<float>& point, char tag) {
    const double x = std::round(static_cast<double>(point.x) * 64.0);
    // The sign turns y up: a y of 2.25 pixels becomes -144.
    const double y = std::round(-static_cast<double>(point.y) * 64.0);
    // Outline arrays are indexed by short.
    if (!(std::fabs(x) < kLimit && std::fabs(y) < kLimit) || points.size() >= SHRT_MAX) {
      // NaN ends up here too, because the negated test fails for it. One refused point makes the
      // whole outline unusable.
      fits = false;
      return;
    }
    points.push_back(FT_Vector{static_cast<FT_Pos>(x), static_cast<FT_Pos>(y)});
    tags.push_back(tag);
  }
};

struct SpanTarget {
  SwCoverageMask* mask;
};

void PaintSpans(int y, int count, const FT_Span* spans, void* user) {
  SwCoverageMask& mask = *static_cast<SpanTarget*>(user)->mask;
  // Row y of the y-up raster is device row -y - 1.
  const int row = -y - 1 - mask.top;
  if (row < 0 || row >= mask.height) return;
  std::uint8_t* line = mask.paint.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width);
  for (int i = 0; i < count; ++i) {
    // Spans are cut to the mask's columns; pixels that no span reaches keep their initial 0.
    const int first = std::max(spans[i].x - mask.left, 0);
    const int end = std::min(spans[i].x + spans[i].len - mask.left, mask.width);
    if (end > first) std::fill(line + first, line + end, spans[i].coverage);
  }
}

// One library per thread: a library is not to be used by two threads at once.
class ThreadLibrary {
 public:
  ThreadLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  // A copy would release the same library twice.
  ThreadLibrary(const ThreadLibrary&) = delete;
  ThreadLibrary& operator=(const ThreadLibrary&) = delete;
  ~ThreadLibrary() {
    if (library_) FT_Done_FreeType(library_);
  }
  FT_Library Get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

FT_Library LibraryOfThisThread() {
  // Made at a thread's first call and released when that thread ends.
  thread_local ThreadLibrary library;
  return library.Get();
}

}  // namespace

std::shared_ptr<SwCoverageMask> MakeOutlineCoverage(const Geometry& geometry, const Matrix& transform,
                                                    const Rect<int>* within) {
  const auto recorder = NewShared<OutlineRecorder>();
  geometry.Transform(transform, recorder);
  recorder->CloseContour();
  if (!recorder->fits || recorder->contours.empty()) return nullptr;
  FT_Library library = LibraryOfThisThread();
  if (!library) return nullptr;

  FT_Outline outline{};
  // The casts lose nothing: Add stops at SHRT_MAX points, and every contour holds at least one.
  outline.n_points = static_cast<short>(recorder->points.size());
  outline.n_contours = static_cast<short>(recorder->contours.size());
  outline.points = recorder->points.data();
  outline.tags = recorder->tags.data();
  outline.contours = recorder->contours.data();
  outline.flags = recorder->evenOdd ? FT_OUTLINE_EVEN_ODD_FILL : FT_OUTLINE_NONE;

  FT_BBox box;
  // The control box also takes in the curves' control points, so it may be larger than the shape
  // but never smaller.
  FT_Outline_Get_CBox(&outline, &box);
  auto mask = std::make_shared<SwCoverageMask>();
  // Whole pixels around the box; in device rows the y-up box is turned over.
  const auto floorPixel = [](FT_Pos v) { return static_cast<std::int32_t>(v >> 6); };
  // The shift rounds down for negative values too: -96 (-1.5 pixels) has floor -2 and ceiling (-96
  // + 63) >> 6 = -1.
  const auto ceilPixel = [](FT_Pos v) { return static_cast<std::int32_t>((v + 63) >> 6); };
  // A yMax of 144 (2.25 pixels up) has ceiling 3, so the top is device row -3.
  std::int32_t left = floorPixel(box.xMin), top = -ceilPixel(box.yMax);
  std::int32_t right = ceilPixel(box.xMax), bottom = -floorPixel(box.yMin);
  if (right <= left || bottom <= top) return nullptr;
  if (within) {
    left = std::max(left, within->left);
    top = std::max(top, within->top);
    right = std::min(right, within->right);
    bottom = std::min(bottom, within->bottom);
    if (right <= left || bottom <= top) return mask;
  }
  mask->left = left;
  mask->top = top;
  mask->width = right - left;
  mask->height = bottom - top;
  mask->paint.assign(static_cast<std::size_t>(mask->width) * static_cast<std::size_t>(mask->height), 0);

  SpanTarget target{mask.get()};
  FT_Raster_Params params{};
  params.source = &outline;
  // Direct mode hands the spans to the callback instead of drawing into a bitmap; the clip flag
  // makes the clip box below count.
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = PaintSpans;
  params.user = &target;
  // The mask's pixels in the y-up raster: FreeType measures only those.
  params.clip_box.xMin = left;
  // Turning y over swaps the edges: device rows -3 to 0 become 0 to 3.
  params.clip_box.yMin = -bottom;
  params.clip_box.xMax = right;
  params.clip_box.yMax = -top;
  // On failure the mask is dropped, since it may be only partly painted.
  if (FT_Outline_Render(library, &outline, &params) != 0) return nullptr;
  return mask;
}

}  // namespace Graphics
