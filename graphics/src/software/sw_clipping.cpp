#include "software/sw_clipping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "geometry/rectangle_coverage.h"
#include "graphics/geometry_sink.h"
#include "software/sw_bitmap_color_source.h"
#include "software/sw_pipe_line.h"

namespace Graphics {

namespace {
Matrix Translation(float dx, float dy) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy); }

// Takes the figures of a geometry and keeps them only while they make one closed rectangle whose
// edges run along the axes.
class RectangleProbe : public GeometrySink {
 public:
  void SetFillRule(FillRule::Enum) override {}
  void BeginFigure(const Point<float>& start) override {
    ++figures_;
    Add(start);
  }
  void EndFigure() override { closed_ = false; }
  void EndFigureClose() override { closed_ = true; }
  void LineTo(const Point<float>& point) override { Add(point); }
  void CurveTo(const Point<float>&, const Point<float>&, const Point<float>&) override { figures_ = 2; }

  bool Get(Rect<float>& box) const {
    if (figures_ != 1 || !closed_ || count_ < 4 || count_ > 5) return false;
    int n = count_;
    if (n == 5 && points_[4] != points_[0]) return false;
    if (n == 5) n = 4;
    for (int i = 0; i < n; ++i) {
      const Point<float>& p = points_[i];
      const Point<float>& q = points_[(i + 1) % n];
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
      // Along one axis, never both: every edge has length.
      if ((p.x == q.x) == (p.y == q.y)) return false;
    }
    box = Rect<float>(std::min(points_[0].x, points_[2].x), std::min(points_[0].y, points_[2].y),
                      std::max(points_[0].x, points_[2].x), std::max(points_[0].y, points_[2].y));
    return box.left < box.right && box.top < box.bottom;
  }

 private:
  void Add(const Point<float>& point) {
    if (count_ > 0 && points_[count_ - 1] == point) return;
    if (count_ == 5) {
      figures_ = 2;  // too many corners
      return;
    }
    points_[count_++] = point;
  }

  Point<float> points_[5];
  int count_ = 0;
  int figures_ = 0;
  bool closed_ = false;
};

// The rectangle a geometry makes under a transform, when it makes one along the axes.
bool TransformedRectangle(const Geometry& geometry, const Matrix& transform, Rect<float>& box) {
  auto probe = std::make_shared<RectangleProbe>();
  geometry.Transform(transform, probe);
  return probe->Get(box);
}

// The flattening tolerance and grid of the clip's combination, in pixels.
constexpr float kClipTolerance = 0.25f;

}  // namespace

// As Geometry::Combine intersects: operands that do not overlap give nothing, and every vertex is
// snapped down to the combination's grid (the quarter pixel of the clip's tolerance), so the
// common part lies on that grid. A rectangle too far out for the grid's limits is left to the
// general combination.
bool SwClipping::IntersectRectangles(Rect<float>& box, bool& empty) const {
  for (const Operation& op : operations_) {
    if (op.mode != CombineMode::Intersect || !op.geometry) return false;
  }
  box = Rect<float>(0.0f, 0.0f, static_cast<float>(size_.width), static_cast<float>(size_.height));
  empty = !(box.left < box.right && box.top < box.bottom);
  const double cells = static_cast<double>(1.0f / kClipTolerance);
  const auto snap = [&](float v) {
    return static_cast<float>(static_cast<double>(kClipTolerance) * std::floor(static_cast<double>(v) * cells));
  };
  constexpr float kFar = 1e7f;
  for (const Operation& op : operations_) {
    if (op.geometry->IsEmpty()) {
      empty = true;
      continue;
    }
    Rect<float> r;
    if (!TransformedRectangle(*op.geometry, op.transform, r)) return false;
    if (!(r.left > -kFar && r.right < kFar && r.top > -kFar && r.bottom < kFar)) return false;
    if (empty) continue;
    if (!Rect<float>::Overlaps(box, r)) {
      empty = true;
      continue;
    }
    const Rect<float> next(std::max(box.left, snap(r.left)), std::max(box.top, snap(r.top)),
                           std::min(box.right, snap(r.right)), std::min(box.bottom, snap(r.bottom)));
    if (!(next.left < next.right && next.top < next.bottom)) {
      empty = true;
      continue;
    }
    box = next;
  }
  return true;
}

namespace {
int ClampToInt(float v, int low, int high) {
  if (!(v > static_cast<float>(low))) return low;
  if (!(v < static_cast<float>(high))) return high;
  return static_cast<int>(v);
}
}  // namespace

SwClipping::SwClipping(const Size<int>& size, float dpiX, float dpiY) : size_(size), dpiX_(dpiX), dpiY_(dpiY) {}

SwClipping::SwClipping(const SwClipping& other)
    : operations_(other.operations_),
      mask_(other.mask_),
      rectangle_(other.rectangle_),
      combined_(other.combined_),
      maskTransform_(other.maskTransform_),
      maskSize_(other.maskSize_),
      opaque_(other.opaque_),
      copied_(true),
      geometryChanged_(other.geometryChanged_),
      size_(other.size_),
      dpiX_(other.dpiX_),
      dpiY_(other.dpiY_) {}

void SwClipping::AddOperation(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode, const Matrix& transform) {
  operations_.push_back(Operation{transform, std::move(geometry), mode});
  mask_.reset();
  rectangle_.reset();
  opaque_ = Rect<int>();
}

bool SwClipping::IsEqual(const SwClipping& other) const {
  if (operations_.size() != other.operations_.size()) return false;
  auto it = other.operations_.begin();
  for (const Operation& op : operations_) {
    if (op.mode != it->mode || op.transform != it->transform) return false;
    if (op.geometry != it->geometry && !op.geometry->IsEqual(it->geometry)) return false;
    ++it;
  }
  return true;
}

void SwClipping::Rasterise() {
  // A rectangle's coverage stays right as long as its operations do, in a copy as well.
  if (rectangle_) return;
  bool rectangle = false;
  if (!operations_.empty() && (!mask_ || !combined_)) {
    Rect<float> box;
    bool empty = false;
    combined_ = NewShared<Geometry>();
    if (IntersectRectangles(box, empty)) {
      // Rectangles only (a page's, a form's, an annotation's or a cell's box), the common case:
      // their common part needs no general combination, and no mask either.
      if (!empty) combined_->Rectangle(box);
      rectangle = true;
    } else {
      combined_->Rectangle(Rect<float>(0.0f, 0.0f, static_cast<float>(size_.width), static_cast<float>(size_.height)));
      for (const Operation& op : operations_) {
        auto next = NewShared<Geometry>();
        combined_->Combine(op.geometry, op.transform, op.mode, kClipTolerance, next);
        combined_ = next;
      }
    }
    geometryChanged_ = true;
  }
  if (combined_ && (geometryChanged_ || copied_ || !mask_)) {
    copied_ = false;
    opaque_ = Rect<int>();
    Rect<float> bound = combined_->GetBound(Matrix());
    bound.left -= 1.0f;
    bound.top -= 1.0f;
    bound.right += 1.0f;
    bound.bottom += 1.0f;
    const int left = ClampToInt(std::floor(bound.left), 0, size_.width);
    const int top = ClampToInt(std::floor(bound.top), 0, size_.height);
    const int right = std::max(left, ClampToInt(std::ceil(bound.right), 0, size_.width));
    const int bottom = std::max(top, ClampToInt(std::ceil(bound.bottom), 0, size_.height));
    maskTransform_ = Translation(static_cast<float>(left), static_cast<float>(top));
    // At least one pixel, so that a clip that combines to nothing still has a mask of zeros.
    const Size<int> maskSize(std::max(1, right - left), std::max(1, bottom - top));
    const Matrix toMask = Translation(static_cast<float>(-left), static_cast<float>(-top));
    Rect<float> box;
    if (TransformedRectangle(*combined_, Matrix::Identity(), box) || rectangle) {
      // A rectangle: its coverage is worked out rather than scanned, as the mask's pixels would
      // rasterise it (none when the rectangles leave nothing).
      const Point<float> topLeft = toMask.TransformPoint(Point<float>(box.left, box.top));
      const Point<float> bottomRight = toMask.TransformPoint(Point<float>(box.right, box.bottom));
      const RectangleCoverage coverage(
          combined_->IsEmpty() ? Rect<float>() : Rect<float>(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
          maskSize.width, maskSize.height);
      const Rect<int> full = coverage.GetFullArea();
      if (full.left < full.right && full.top < full.bottom) {
        opaque_ = Rect<int>(left + full.left, top + full.top, left + full.right, top + full.bottom);
      }
      if (rectangle) {
        mask_.reset();
        maskSize_ = maskSize;
        rectangle_.emplace(SwRectangleClip{coverage, left, top});
      } else {
        auto mask = NewShared<SysMemBitmap>(maskSize, PixelFormat::Alpha8, dpiX_, dpiY_);
        const LockedData data = mask->Lock(nullptr, LockMode::Write);
        coverage.Write(data.data, data.stride);
        mask->Unlock();
        mask_ = mask;
      }
    } else {
      auto mask = NewShared<SysMemBitmap>(maskSize, PixelFormat::Alpha8, dpiX_, dpiY_);
      const LockedData data = mask->Lock(nullptr, LockMode::Write);
      for (int y = 0; y < maskSize.height; ++y) {
        std::memset(data.data + static_cast<std::ptrdiff_t>(y) * data.stride, 0,
                    static_cast<std::size_t>(maskSize.width));
      }
      // Unlocked before the fill, which locks the mask itself.
      mask->Unlock();
      auto pipeline = NewShared<SwPipeLine>(combined_, Rect<int>(0, 0, maskSize.width, maskSize.height));
      pipeline->SetTransform(toMask);
      pipeline->AddTargetShape(mask);
      pipeline->AddShapeFill();
      pipeline->Run();
      mask_ = mask;
    }
  }
  geometryChanged_ = false;
}

const std::shared_ptr<BitmapBase>& SwClipping::GetMask() const {
  if (!mask_ && rectangle_) {
    auto mask = NewShared<SysMemBitmap>(maskSize_, PixelFormat::Alpha8, dpiX_, dpiY_);
    const LockedData data = mask->Lock(nullptr, LockMode::Write);
    rectangle_->coverage.Write(data.data, data.stride);
    mask->Unlock();
    mask_ = mask;
  }
  return mask_;
}

std::shared_ptr<SwColorSource> SwClipping::GetMaskSource() const {
  if (!HasMask()) return nullptr;
  return std::make_shared<SwBitmapColorSource>(GetMask(), maskTransform_, 1.0f);
}

}  // namespace Graphics
