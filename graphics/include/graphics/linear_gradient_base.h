#pragma once
// The common part of linear and radial gradients: the stop collection (shared by copies), the
// start and end points in brush space, and whether the end colours continue beyond them.

#include <memory>

#include "graphics/color.h"
#include "graphics/gradient.h"
#include "graphics/gradient_stop.h"
#include "graphics/point.h"

namespace Graphics {

class GradientStopCollection;

class LinearGradientBase : public Gradient {
 public:
  // Copies share the stop collection.
  LinearGradientBase(const LinearGradientBase&) = default;
  LinearGradientBase& operator=(const LinearGradientBase&) = default;
  ~LinearGradientBase() override;

  void SetStartPoint(const Point<float>& point) { startPoint_ = point; }
  const Point<float>& GetStartPoint() const { return startPoint_; }
  void SetEndPoint(const Point<float>& point) { endPoint_ = point; }
  const Point<float>& GetEndPoint() const { return endPoint_; }
  void SetExtendStart(bool extend) { extendStart_ = extend; }
  bool IsExtendStart() const { return extendStart_; }
  void SetExtendEnd(bool extend) { extendEnd_ = extend; }
  bool IsExtendEnd() const { return extendEnd_; }

  // The collection itself, not a copy.
  const std::shared_ptr<GradientStopCollection>& GetGradientStopCollection() const { return stops_; }

 protected:
  // A new collection with the start colour at 0 and the end colour at 1.
  LinearGradientBase(const Color& startColor, const Color& endColor, const Point<float>& startPoint,
                     const Point<float>& endPoint);
  // A new collection with the `count` stops, added in array order.
  LinearGradientBase(const GradientStop* stops, unsigned int count, const Point<float>& startPoint,
                     const Point<float>& endPoint);
  LinearGradientBase(std::shared_ptr<GradientStopCollection> stops, const Point<float>& startPoint,
                     const Point<float>& endPoint);

 private:
  std::shared_ptr<GradientStopCollection> stops_;
  Point<float> startPoint_;
  Point<float> endPoint_;
  bool extendStart_ = false;
  bool extendEnd_ = false;
};

}  // namespace Graphics
