#pragma once
// The DeviceN family: amounts of several named colorants, mapped by the tint transform into the
// alternate space, or for an NChannel space with a Process space mixed in that space. A DeviceN
// space is never written anew: it is saved as the reference it was loaded from.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"

namespace Core {

class Function;

class ColorSpaceDeviceN : public ColorSpace {
 public:
  // The most colorants a DeviceN space may name.
  static constexpr std::size_t kMaxColorants = 32;

  struct Attributes {
    std::int32_t nChannel = 0;
    std::map<std::string, std::shared_ptr<ColorSpace>> colorants;
    std::shared_ptr<ColorSpace> processSpace;
    std::vector<std::string> processComponents;
  };

  ColorSpaceDeviceN() = default;

  std::int32_t GetFamily() const override { return ECSF_DeviceN; }
  std::int32_t GetComponentCount() const override { return static_cast<std::int32_t>(names_.size()); }
  std::vector<float> GetDefaultColor() const override { return std::vector<float>(names_.size(), 1.0f); }
  std::uint32_t ConvertToRGB(std::span<const float> components, std::int32_t intent,
                             IccEvaluation evaluation) const override;
  // No conversion from RGB: the default colour, with one value per colorant.
  std::vector<float> ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const override;
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  void FromRGBBuffer(const std::uint8_t*, std::int32_t, std::int32_t, std::uint8_t*) const override {}

  // The process space of an NChannel space that has one, else the alternate.
  std::shared_ptr<ColorSpace> GetTargetSpace() const;
  // The index of component i's colorant among the process components, or -1.
  std::int32_t FindProcessComponent(std::int32_t index) const;
  // The components in the target space; a failing tint transform gives its default colour.
  // Process colorants go through `evaluation`'s transforms.
  std::vector<float> ConvertToTarget(std::span<const float> components,
                                     IccEvaluation evaluation = IccEvaluation::kAsProfiles) const;

  const std::vector<std::string>& GetColorantNames() const { return names_; }
  const std::shared_ptr<ColorSpace>& GetAlternate() const { return alternate_; }
  const std::shared_ptr<Attributes>& GetAttributes() const { return attributes_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  void DoUnload() override;

 private:
  void LoadAttributes(const PDFObject* object, Repository* repository);
  bool HasProcessSpace() const;

  std::vector<std::string> names_;
  std::shared_ptr<ColorSpace> alternate_;
  std::shared_ptr<Function> tint_;
  std::shared_ptr<Attributes> attributes_;
};

}  // namespace Core
