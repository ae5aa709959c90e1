// Out-of-line members of the gradient classes.
#include <utility>

#include "graphics/gradient.h"
#include "graphics/linear_gradient.h"
#include "graphics/linear_gradient_base.h"
#include "graphics/radial_gradient.h"
#include "graphics/tri_mesh_gradient.h"

namespace Graphics {

Gradient::~Gradient() = default;

LinearGradientBase::LinearGradientBase(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startPoint,
                                       const Point<float>& endPoint)
    : stops_(std::move(stops)), startPoint_(startPoint), endPoint_(endPoint) {}
LinearGradientBase::~LinearGradientBase() = default;

LinearGradient::LinearGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startPoint,
                               const Point<float>& endPoint)
    : LinearGradientBase(std::move(stops), startPoint, endPoint) {}
LinearGradient::~LinearGradient() = default;

RadialGradient::RadialGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startCenter,
                               float startRadius, const Point<float>& endCenter, float endRadius)
    : LinearGradientBase(std::move(stops), startCenter, endCenter), startRadius_(startRadius), endRadius_(endRadius) {}

RadialGradient::RadialGradient(std::shared_ptr<GradientStopCollection> stops, const Point<float>& center, float radius)
    : RadialGradient(std::move(stops), center, 0.0f, center, radius) {}

RadialGradient::~RadialGradient() = default;

TriMeshGradient::TriMeshGradient(const Vertex* vertices, unsigned int count) {
  if (vertices && count) vertices_.assign(vertices, vertices + count);
}
TriMeshGradient::~TriMeshGradient() = default;

unsigned int TriMeshGradient::GetPrimitiveCount() const {
  const unsigned int count = GetVertexCount();
  return count < 3 ? 0 : count - 2;
}

}  // namespace Graphics
