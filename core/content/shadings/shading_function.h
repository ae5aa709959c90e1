#pragma once
// Function-based shading (ShadingType 1): a colour for every point (x, y) of Domain, mapped into
// the shading's space by Matrix. Painted by sampling the function on a grid of about one sample
// per device pixel (at most 1024 a side) into a bitmap brush; outside the Domain nothing is
// painted.
#include <memory>

#include "common/math/matrix.h"
#include "core/content/shadings/shading.h"
#include "core/content/shadings/shading_color_function.h"

namespace Core {

class ShadingFunction : public Shading {
 public:
  static constexpr int kMaxSamples = 1024;

  ShadingFunction() = default;
  ~ShadingFunction() override;

  std::int32_t GetShadingType() const override { return 1; }
  // The BBox (empty without one) mapped through Matrix, as axis-aligned bounds.
  Math::Rectangle GetBounds() const override;
  const Math::Matrix& GetMatrix() const { return matrix_; }

 protected:
  // Raises "Error while loading shading" without Function.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  void DoUnload() override;
  std::shared_ptr<Graphics::Brush> MakeBrush(const DrawContext& context, float smoothness) override;

 private:
  float xmin_ = 0, xmax_ = 1, ymin_ = 0, ymax_ = 1;
  Math::Matrix matrix_;
  ShadingColorFunction function_;
};

}  // namespace Core
