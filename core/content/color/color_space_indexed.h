#pragma once
// The Indexed family: one component, an index into a table of colours of a base space. Indices
// are limited to 0..hival, and a table shorter than hival + 1 entries reads its missing entries as
// zero bytes, so no lookup reads past the table.

#include <memory>
#include <span>
#include <vector>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceIndexed : public ColorSpace {
 public:
  // The largest table an Indexed space can have: 256 entries.
  static constexpr std::int32_t kMaxHival = 255;

  ColorSpaceIndexed() = default;
  // A table made in memory: whole entries of the base's components, at most kMaxHival + 1 of them.
  ColorSpaceIndexed(std::shared_ptr<ColorSpace> base, std::vector<std::uint8_t> table);

  std::int32_t GetFamily() const override { return ECSF_Indexed; }
  std::int32_t GetComponentCount() const override { return 1; }
  float GetRangeMin(std::int32_t /*index*/) const override { return 0.0f; }
  float GetRangeMax(std::int32_t /*index*/) const override { return static_cast<float>(hival_); }
  std::vector<float> GetDefaultColor() const override { return {0.0f}; }
  // The index itself, truncated (and limited to 0..hival).
  void PackComponents(std::span<const float> components, std::uint8_t* out) const override;
  std::vector<float> UnpackComponents(const std::uint8_t* in) const override;

  std::uint32_t ConvertToRGB(std::span<const float> components, std::int32_t intent,
                             IccEvaluation evaluation) const override;
  std::vector<float> ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const override;
  // Each row is expanded into the base space's packed samples and converted by the base in one call.
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  void FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;

  const std::shared_ptr<ColorSpace>& GetBase() const { return base_; }
  std::int32_t GetHival() const { return hival_; }
  // The base space's components of the colour at the (limited) index.
  std::vector<float> LookupComponents(std::span<const float> components) const;

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The kept reference, else [/Indexed base hival <table>] as a new indirect object.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  // The table padded to (hival + 1) entries of the base's component count.
  const std::uint8_t* Entry(std::int64_t index) const;

  std::shared_ptr<ColorSpace> base_;
  std::int32_t hival_ = -1;
  std::vector<std::uint8_t> table_;
};

}  // namespace Core
