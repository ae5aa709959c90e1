#pragma once
// A brush that paints a gradient. Copies share the gradient, so a change to it shows through
// every brush over it.

#include <memory>
#include <utility>

#include "graphics/brush.h"

namespace Graphics {

class Gradient;

class GradientBrush : public Brush {
 public:
  explicit GradientBrush(std::shared_ptr<Gradient> gradient);
  GradientBrush(const GradientBrush&) = default;
  GradientBrush& operator=(const GradientBrush&) = default;
  ~GradientBrush() override;

  Type::Enum GetType() const override { return Type::Gradient; }

  void SetGradient(std::shared_ptr<Gradient> gradient) { gradient_ = std::move(gradient); }
  std::shared_ptr<Gradient> GetGradient() const { return gradient_; }

 private:
  std::shared_ptr<Gradient> gradient_;
};

}  // namespace Graphics
