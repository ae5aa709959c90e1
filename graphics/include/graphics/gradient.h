#pragma once
// A gradient: a shared object so that one gradient can serve several brushes and be drawn
// directly with RenderTarget::DrawGradient.

#include <cstdint>

#include "graphics/graphics_base.h"

namespace Graphics {

class Gradient : public GraphicsBase {
 public:
  struct Type {
    enum Enum : std::int32_t { Linear = 0, Radial = 1, TriMesh = 2 };
  };

  virtual ~Gradient();
  virtual Type::Enum GetType() const = 0;

 protected:
  Gradient() = default;
  Gradient(const Gradient&) = default;
  Gradient& operator=(const Gradient&) = default;
};

}  // namespace Graphics
