#pragma once
// The Pattern family: colours are patterns and have no components of their own; an uncoloured
// tiling pattern's colour is given in the underlying space. One process-wide instance without an
// underlying space serves the name "Pattern".

#include <memory>
#include <span>
#include <vector>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpacePattern : public ColorSpace {
 public:
  ColorSpacePattern() = default;
  explicit ColorSpacePattern(std::shared_ptr<ColorSpace> underlying) : underlying_(std::move(underlying)) {}
  static const std::shared_ptr<ColorSpacePattern>& Instance();

  std::int32_t GetFamily() const override { return ECSF_Pattern; }
  std::int32_t GetComponentCount() const override { return 0; }
  float GetRangeMax(std::int32_t /*index*/) const override { return 0.0f; }
  std::vector<float> GetDefaultColor() const override { return {}; }
  void PackComponents(std::span<const float> /*components*/, std::uint8_t* /*out*/) const override {}
  std::vector<float> UnpackComponents(const std::uint8_t* /*in*/) const override { return {}; }
  std::uint32_t ConvertToRGB(std::span<const float> /*components*/, std::int32_t /*intent*/,
                             IccEvaluation /*evaluation*/) const override {
    return 0;
  }
  std::vector<float> ConvertFromRGB(std::uint32_t /*rgb*/, std::int32_t /*intent*/,
                                    IccEvaluation /*evaluation*/) const override {
    return {};
  }
  void ToRGBBuffer(const std::uint8_t*, std::int32_t, std::int32_t, std::uint8_t*) const override {}
  void FromRGBBuffer(const std::uint8_t*, std::int32_t, std::int32_t, std::uint8_t*) const override {}

  const std::shared_ptr<ColorSpace>& GetUnderlyingSpace() const { return underlying_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // "Pattern", or [/Pattern underlying] for a space with an underlying space (written directly:
  // the name alone would lose the colours of uncoloured patterns).
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;

 private:
  std::shared_ptr<ColorSpace> underlying_;
};

}  // namespace Core
