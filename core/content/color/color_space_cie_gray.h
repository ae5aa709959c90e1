#pragma once
// The CalGray family: one component through a gray profile built from the white point and gamma.

#include <array>
#include <memory>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceCieGray : public ColorSpace {
 public:
  ColorSpaceCieGray() = default;

  std::int32_t GetFamily() const override { return ECSF_CalGray; }
  std::int32_t GetComponentCount() const override { return 1; }
  std::shared_ptr<IccProfile> GetProfile() const override { return profile_; }

  const std::array<float, 3>& GetWhitePoint() const { return whitePoint_; }
  const std::array<float, 3>& GetBlackPoint() const { return blackPoint_; }
  float GetGamma() const { return gamma_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The kept reference, else [/CalGray << /Gamma /WhitePoint /BlackPoint >>] as a new object.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  std::array<float, 3> whitePoint_{1.0f, 1.0f, 1.0f};
  std::array<float, 3> blackPoint_{0.0f, 0.0f, 0.0f};
  float gamma_ = 1.0f;
  std::shared_ptr<IccProfile> profile_;
};

}  // namespace Core
