#pragma once
// What colour each pixel of a filled area gets, seen through the brush's own transform (brush
// space to device space; the render target's transform does not apply) and multiplied by the
// brush's opacity. Brushes pass as shared pointers; the back ends turn them into colour sources.

#include <cstdint>

#include "graphics/graphics_base.h"
#include "graphics/matrix.h"

namespace Graphics {

class Brush : public GraphicsBase {
 public:
  struct Type {
    enum Enum : std::int32_t { Solid = 0, Bitmap = 1, Pattern = 2, Gradient = 3 };
  };

  virtual ~Brush();
  virtual Type::Enum GetType() const = 0;

  void SetTransform(const Matrix& transform) { transform_ = transform; }
  const Matrix& GetTransform() const { return transform_; }
  // Stored as given, without clamping.
  void SetOpacity(float opacity) { opacity_ = opacity; }
  float GetOpacity() const { return opacity_; }

 protected:
  Brush() = default;
  Brush(const Brush&) = default;
  Brush& operator=(const Brush&) = default;

 private:
  Matrix transform_;
  float opacity_ = 1.0f;
};

}  // namespace Graphics
