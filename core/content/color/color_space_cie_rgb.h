#pragma once
// The CalRGB family: three components through an RGB profile built from the white point, the
// three gammas and the matrix.

#include <array>
#include <memory>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceCieRgb : public ColorSpace {
 public:
  ColorSpaceCieRgb() = default;

  std::int32_t GetFamily() const override { return ECSF_CalRGB; }
  std::int32_t GetComponentCount() const override { return 3; }
  std::shared_ptr<IccProfile> GetProfile() const override { return profile_; }

  const std::array<float, 3>& GetWhitePoint() const { return whitePoint_; }
  const std::array<float, 3>& GetGamma() const { return gamma_; }
  const std::array<float, 9>& GetMatrix() const { return matrix_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The kept reference, else [/CalRGB << /Gamma /WhitePoint /BlackPoint /Matrix >>] as a new object.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  std::array<float, 3> whitePoint_{1.0f, 1.0f, 1.0f};
  std::array<float, 3> blackPoint_{0.0f, 0.0f, 0.0f};
  std::array<float, 3> gamma_{1.0f, 1.0f, 1.0f};
  std::array<float, 9> matrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::shared_ptr<IccProfile> profile_;
};

}  // namespace Core
