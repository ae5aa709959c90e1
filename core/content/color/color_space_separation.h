#pragma once
// The Separation family: one tint of a named colorant, mapped by its tint transform into the
// alternate space and converted there. A tint transform that fails gives the alternate's default
// colour. Rows of 8-bit tints go through a table of the 256 possible tints, built once.

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"

namespace Core {

class Function;

class ColorSpaceSeparation : public ColorSpace {
 public:
  ColorSpaceSeparation() = default;

  std::int32_t GetFamily() const override { return ECSF_Separation; }
  std::int32_t GetComponentCount() const override { return 1; }
  std::vector<float> GetDefaultColor() const override { return {1.0f}; }
  std::uint32_t ConvertToRGB(std::span<const float> components, std::int32_t intent,
                             IccEvaluation evaluation) const override;
  // No conversion from RGB: the default colour (full tint).
  std::vector<float> ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const override;
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  void FromRGBBuffer(const std::uint8_t*, std::int32_t, std::int32_t, std::uint8_t*) const override {}

  // The alternate space's components for `components`.
  std::vector<float> EvaluateTint(std::span<const float> components) const;

  const std::string& GetColorantName() const { return name_; }
  const std::shared_ptr<ColorSpace>& GetAlternate() const { return alternate_; }
  const std::shared_ptr<Function>& GetTintTransform() const { return tint_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // The kept reference, else [/Separation /name alternate tint] as a new indirect object.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  // The alternate's packed samples of the 256 tints of a byte.
  std::shared_ptr<const std::vector<std::uint8_t>> GetTintTable() const;

  std::string name_;
  std::shared_ptr<ColorSpace> alternate_;
  std::shared_ptr<Function> tint_;
  mutable std::mutex tableLock_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> table_;
};

}  // namespace Core
