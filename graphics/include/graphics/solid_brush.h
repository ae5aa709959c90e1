#pragma once
// A brush of one colour.

#include <cstdint>

#include "graphics/brush.h"
#include "graphics/color.h"

namespace Graphics {

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color);
  // From 0xAARRGGBB.
  explicit SolidBrush(std::uint32_t argb);
  SolidBrush(const SolidBrush&) = default;
  SolidBrush& operator=(const SolidBrush&) = default;
  ~SolidBrush() override;

  Type::Enum GetType() const override { return Type::Solid; }

  void SetColor(const Color& color) { color_ = color; }
  void SetColor(std::uint32_t argb) { color_ = Color(argb); }
  const Color& GetColor() const { return color_; }

 private:
  Color color_;
};

}  // namespace Graphics
