#include "software/sw_clipping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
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

// The mask rows (of a mask whose row 0 is buffer row `top`) that lie wholly inside a rectangular
// geometry, a row kept clear of each edge; empty (first >= last) when the geometry is not such a
// rectangle or too few rows lie inside.
struct InteriorRows {
  int first = 0;
  int last = 0;
};

InteriorRows FindInteriorRows(const Geometry& geometry, int top, int height, Rect<float>& box) {
  auto probe = std::make_shared<RectangleProbe>();
  geometry.SendToSink(probe);
  if (!probe->Get(box)) return {};
  const double upper = std::ceil(static_cast<double>(box.top) - top) + 1;
  const double lower = std::floor(static_cast<double>(box.bottom) - top) - 2;
  if (!(upper >= 0 && lower < height && lower - upper >= 3)) return {};
  return InteriorRows{static_cast<int>(upper), static_cast<int>(lower)};
}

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
      combined_(other.combined_),
      maskTransform_(other.maskTransform_),
      opaque_(other.opaque_),
      copied_(true),
      geometryChanged_(other.geometryChanged_),
      size_(other.size_),
      dpiX_(other.dpiX_),
      dpiY_(other.dpiY_) {}

void SwClipping::AddOperation(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode, const Matrix& transform) {
  operations_.push_back(Operation{transform, std::move(geometry), mode});
  mask_.reset();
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
  if (!operations_.empty() && (!mask_ || !combined_)) {
    auto current = NewShared<Geometry>();
    current->Rectangle(Rect<float>(0.0f, 0.0f, static_cast<float>(size_.width), static_cast<float>(size_.height)));
    for (const Operation& op : operations_) {
      auto next = NewShared<Geometry>();
      current->Combine(op.geometry, op.transform, op.mode, 0.25f, next);
      current = next;
    }
    combined_ = current;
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
    auto mask = NewShared<SysMemBitmap>(maskSize, PixelFormat::Alpha8, dpiX_, dpiY_);
    const Matrix toMask = Translation(static_cast<float>(-left), static_cast<float>(-top));
    // Row work on the mask's bytes, locked only around it: the fills lock the mask themselves.
    const auto withRows = [&](const auto& work) {
      const LockedData data = mask->Lock(nullptr, LockMode::Write);
      work([&](int y) { return data.data + static_cast<std::ptrdiff_t>(y) * data.stride; });
      mask->Unlock();
    };
    const auto clearRows = [&](int from, int to) {
      withRows([&](const auto& rowAt) {
        for (int y = from; y < to; ++y) std::memset(rowAt(y), 0, static_cast<std::size_t>(maskSize.width));
      });
    };
    const auto fill = [&](const std::shared_ptr<Geometry>& geometry) {
      auto pipeline = NewShared<SwPipeLine>(geometry, Rect<int>(0, 0, maskSize.width, maskSize.height));
      pipeline->SetTransform(toMask);
      pipeline->AddTargetShape(mask);
      pipeline->AddShapeFill();
      pipeline->Run();
    };
    Rect<float> box;
    const InteriorRows interior = FindInteriorRows(*combined_, top, maskSize.height, box);
    if (interior.first < interior.last) {
      // A rectangle (a page's or a frame's clip, the common case): every row between its top and
      // bottom edges is alike. Only the rows at its edges are rasterised, each with a margin of a
      // row where the rectangle is cut, and the first whole row is copied down the rest.
      clearRows(0, interior.first + 1);
      clearRows(interior.last, maskSize.height);
      auto upper = NewShared<Geometry>();
      auto lower = NewShared<Geometry>();
      upper->Rectangle(Rect<float>(box.left, box.top, box.right, static_cast<float>(top + interior.first + 2)));
      lower->Rectangle(Rect<float>(box.left, static_cast<float>(top + interior.last - 1), box.right, box.bottom));
      upper->SetFillRule(combined_->GetFillRule());
      lower->SetFillRule(combined_->GetFillRule());
      fill(upper);
      fill(lower);
      withRows([&](const auto& rowAt) {
        const std::uint8_t* model = rowAt(interior.first);
        for (int y = interior.first + 1; y < interior.last; ++y) {
          std::memcpy(rowAt(y), model, static_cast<std::size_t>(maskSize.width));
        }
        const std::uint8_t* end = model + maskSize.width;
        const std::uint8_t* full = std::find(model, end, std::uint8_t{255});
        const std::uint8_t* after = std::find_if(full, end, [](std::uint8_t v) { return v != 255; });
        if (full != end) {
          opaque_ = Rect<int>(left + static_cast<int>(full - model), top + interior.first,
                              left + static_cast<int>(after - model), top + interior.last);
        }
      });
    } else {
      clearRows(0, maskSize.height);
      fill(combined_);
    }
    mask_ = mask;
  }
  geometryChanged_ = false;
}

std::shared_ptr<SwColorSource> SwClipping::GetMaskSource() const {
  if (!mask_) return nullptr;
  return std::make_shared<SwBitmapColorSource>(mask_, maskTransform_, 1.0f);
}

}  // namespace Graphics
