#pragma once
// A brush that paints a bitmap: its pixel (0, 0) at the origin of brush space, one pixel per
// unit; coordinates outside the bitmap follow the extend modes.

#include <memory>
#include <utility>

#include "graphics/brush.h"
#include "graphics/enumerations.h"

namespace Graphics {

class BitmapSource;

class BitmapBrush : public Brush {
 public:
  // Linear interpolation, Clamp in both directions.
  explicit BitmapBrush(std::shared_ptr<BitmapSource> bitmap);
  // Copies share the bitmap.
  BitmapBrush(const BitmapBrush&) = default;
  BitmapBrush& operator=(const BitmapBrush&) = default;
  ~BitmapBrush() override;

  Type::Enum GetType() const override { return Type::Bitmap; }

  void SetBitmap(std::shared_ptr<BitmapSource> bitmap) { bitmap_ = std::move(bitmap); }
  std::shared_ptr<BitmapSource> GetBitmap() const { return bitmap_; }
  void SetInterpolationMode(InterpolationMode::Enum mode) { interpolationMode_ = mode; }
  InterpolationMode::Enum GetInterpolationMode() const { return interpolationMode_; }
  void SetExtendModeX(ExtendMode::Enum mode) { extendModeX_ = mode; }
  ExtendMode::Enum GetExtendModeX() const { return extendModeX_; }
  void SetExtendModeY(ExtendMode::Enum mode) { extendModeY_ = mode; }
  ExtendMode::Enum GetExtendModeY() const { return extendModeY_; }

 private:
  std::shared_ptr<BitmapSource> bitmap_;
  InterpolationMode::Enum interpolationMode_ = InterpolationMode::Linear;
  ExtendMode::Enum extendModeX_ = ExtendMode::Clamp;
  ExtendMode::Enum extendModeY_ = ExtendMode::Clamp;
};

}  // namespace Graphics
