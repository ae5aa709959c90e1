#pragma once
// The ICCBased family: N components through the embedded profile. A profile that cannot be
// opened, has another number of channels than N, or that Little CMS refuses is not used: colours
// then go through the alternate space when it has N components too, else by formula.

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceIccBased : public ColorSpace {
 public:
  // Little CMS handles at most this many channels.
  static constexpr std::int32_t kMaxComponents = 15;

  ColorSpaceIccBased() = default;

  std::int32_t GetFamily() const override { return ECSF_ICCBased; }
  std::int32_t GetComponentCount() const override { return count_; }
  std::shared_ptr<IccProfile> GetProfile() const override { return profile_; }
  float GetRangeMin(std::int32_t index) const override;
  float GetRangeMax(std::int32_t index) const override;
  // Each range spread over 0..255.
  void PackComponents(std::span<const float> components, std::uint8_t* out) const override;
  std::vector<float> UnpackComponents(const std::uint8_t* in) const override;
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  void FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;

  const std::shared_ptr<ColorSpace>& GetAlternate() const { return alternate_; }

 protected:
  // Through the profile's transforms evaluated as it gives them, else as the buffers do.
  void ColorToRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const override;
  void ColorFromRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const override;
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The kept reference, else a new direct [/ICCBased stream reference].
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  // Under an optimised save that drops colour profiles' metadata, removes the Metadata entry of the
  // profile stream and marks the stream changed in the file.
  void RemoveProfileMetadata(Repository* repository) const;

  // The alternate when it can stand in for this space (same number of components).
  const ColorSpace* StandIn() const;

  std::shared_ptr<ColorSpace> alternate_;
  std::int32_t count_ = 0;
  std::vector<std::pair<float, float>> ranges_;
  std::shared_ptr<IccProfile> profile_;
  std::unique_ptr<PDFObject> profileStream_;
};

}  // namespace Core
