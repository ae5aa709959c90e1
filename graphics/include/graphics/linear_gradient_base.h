#pragma once
// The common part of linear and radial gradients: the stop collection (shared by copies), the
// start and end points in brush space, and whether the end colours continue beyond them.
//
// The stop collection comes with the gradient pixel helpers; the constructors that build a
// collection from two colours or from an array of GradientStop are added with it and delegate to
// the protected constructor below.

#include <memory>

#include "graphics/gradient.h"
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
