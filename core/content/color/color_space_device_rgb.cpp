/*
 * Treats RGB as the working space itself: single colours are only packed into or unpacked from
 * three bytes, and buffers are copied unchanged. None of these conversions consults the profile
 * that GetProfile returns. A packed colour holds red in bits 16 to 23, green in bits 8 to 15 and
 * blue in the lowest byte.
 */
#include "core/content/color/color_space_device_rgb.h"

#include <cstring>

#include "core/content/color/default_profiles.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// A local static is initialised once even when threads race to the first call, and the instance is
// marked process-wide before any caller can see it.
const std::shared_ptr<ColorSpaceDeviceRgb>& ColorSpaceDeviceRgb::Instance() {
  static const std::shared_ptr<ColorSpaceDeviceRgb> instance = [] {
    auto made = std::make_shared<ColorSpaceDeviceRgb>();
    made->MarkProcessWide();
    return made;
  }();
  return instance;
}

std::shared_ptr<IccProfile> ColorSpaceDeviceRgb::GetProfile() const { return DefaultRgbProfile(); }

std::unique_ptr<PDFObject> ColorSpaceDeviceRgb::DoSave(Repository* /*repository*/) {
  return std::make_unique<PDFObjectName>("DeviceRGB");
}

std::vector<float> ColorSpaceDeviceRgb::GetDefaultColor() const { return {0.0f, 0.0f, 0.0f}; }

std::uint32_t ColorSpaceDeviceRgb::ConvertToRGB(std::span<const float> components, std::int32_t /*intent*/,
                                                IccEvaluation /*evaluation*/) const {
  std::uint8_t rgb[3];
  PackComponents(components, rgb);
  return PackRGB(rgb);
}

std::vector<float> ColorSpaceDeviceRgb::ConvertFromRGB(std::uint32_t rgb, std::int32_t /*intent*/,
                                                       IccEvaluation /*evaluation*/) const {
  // 0xFF8040 gives 255, 128 and 64; the casts drop all higher bits, so a set top byte has no
  // effect.
  const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb)};
  return UnpackComponents(bytes);
}

void ColorSpaceDeviceRgb::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t /*intent*/,
                                      std::uint8_t* out) const {
  // The count is in pixels. It is widened before multiplying so that three times a large count
  // does not overflow, and memcpy requires that the two buffers do not overlap.
  if (in && out && count > 0) std::memcpy(out, in, static_cast<std::size_t>(count) * 3);
}

void ColorSpaceDeviceRgb::FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t /*intent*/,
                                        std::uint8_t* out) const {
  if (in && out && count > 0) std::memcpy(out, in, static_cast<std::size_t>(count) * 3);
}
}  // namespace Core
