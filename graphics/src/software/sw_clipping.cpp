#include "software/sw_clipping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "software/sw_bitmap_color_source.h"
#include "software/sw_pipe_line.h"

namespace Graphics {

namespace {
Matrix Translation(float dx, float dy) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy); }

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
      copied_(true),
      geometryChanged_(other.geometryChanged_),
      size_(other.size_),
      dpiX_(other.dpiX_),
      dpiY_(other.dpiY_) {}

void SwClipping::AddOperation(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode, const Matrix& transform) {
  operations_.push_back(Operation{transform, std::move(geometry), mode});
  mask_.reset();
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
    {
      const LockedData data = mask->Lock(nullptr, LockMode::Write);
      for (int y = 0; y < maskSize.height; ++y) {
        std::memset(data.data + static_cast<std::ptrdiff_t>(y) * data.stride, 0,
                    static_cast<std::size_t>(maskSize.width));
      }
      mask->Unlock();
    }
    auto pipeline = NewShared<SwPipeLine>(combined_, Rect<int>(0, 0, maskSize.width, maskSize.height));
    pipeline->SetTransform(Translation(static_cast<float>(-left), static_cast<float>(-top)));
    pipeline->AddTargetShape(mask);
    pipeline->AddShapeFill();
    pipeline->Run();
    mask_ = mask;
  }
  geometryChanged_ = false;
}

std::shared_ptr<SwColorSource> SwClipping::GetMaskSource() const {
  if (!mask_) return nullptr;
  return std::make_shared<SwBitmapColorSource>(mask_, maskTransform_, 1.0f);
}

}  // namespace Graphics
