#pragma once
// The Lab family: L in 0..100, a and b in their ranges. Packed samples spread each range over
// 0..255; conversions hand Little CMS float Lab values, which is what its Lab profile reads.

#include <array>
#include <memory>
#include <span>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceCieLab : public ColorSpace {
 public:
  ColorSpaceCieLab() = default;

  std::int32_t GetFamily() const override { return ECSF_Lab; }
  std::int32_t GetComponentCount() const override { return 3; }
  std::shared_ptr<IccProfile> GetProfile() const override { return profile_; }
  float GetRangeMin(std::int32_t index) const override;
  float GetRangeMax(std::int32_t index) const override;
  void PackComponents(std::span<const float> components, std::uint8_t* out) const override;
  std::vector<float> UnpackComponents(const std::uint8_t* in) const override;

  // Lab arrives as doubles, which Little CMS never resamples into tables: one transform of each
  // direction serves single colours and rows alike.
  std::uint32_t ConvertToRGB(std::span<const float> components, std::int32_t intent,
                             IccEvaluation evaluation) const override;
  std::vector<float> ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const override;
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  void FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  // Float Lab in, 8-bit RGB out (and back).
  std::shared_ptr<IccTransform> CreateToRGBTransform(std::int32_t intent, IccEvaluation evaluation) const override;
  std::shared_ptr<IccTransform> CreateFromRGBTransform(std::int32_t intent, IccEvaluation evaluation) const override;

  const std::array<float, 3>& GetWhitePoint() const { return whitePoint_; }
  const std::array<float, 4>& GetRange() const { return range_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The kept reference, else [/Lab << /Range? /WhitePoint /BlackPoint? >>] as a new object.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  // `count` pixels of L, a, b (limited to their ranges) to RGB.
  void LabToRGB(const double* lab, std::int32_t count, std::int32_t intent, std::uint8_t* out) const;

  std::array<float, 3> whitePoint_{1.0f, 1.0f, 1.0f};
  std::array<float, 3> blackPoint_{0.0f, 0.0f, 0.0f};
  std::array<float, 4> range_{-100.0f, 100.0f, -100.0f, 100.0f};
  std::shared_ptr<IccProfile> profile_;
};

}  // namespace Core
