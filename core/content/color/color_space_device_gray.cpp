#include "core/content/color/color_space_device_gray.h"

#include <array>

#include "core/content/color/default_profiles.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The sRGB level of each gray level, as Little CMS gives it from the default gray profile (D50
// white, gamma 2.2) to its sRGB profile with 8-bit samples, at any intent. A document drawn in
// gray then neither builds that transform nor brings the colour engine's code into memory (a
// quarter to a third of a megabyte of the process). The colour tests hold it to Little CMS.
constexpr std::array<std::uint8_t, 256> kSrgbOfGrayLevel = {
    0,   0,   0,   1,   1,   1,   1,   1,   2,   2,   3,   4,   5,   5,   6,   7,   7,   9,   10,  11,  12,  13,
    14,  16,  17,  18,  19,  20,  21,  23,  24,  25,  26,  27,  28,  30,  31,  32,  33,  34,  35,  36,  37,  39,
    40,  41,  42,  43,  44,  45,  46,  47,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  60,  61,  62,  63,
    64,  65,  66,  67,  68,  69,  70,  71,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,
    87,  88,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
    110, 111, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132,
    133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154,
    155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176,
    177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198,
    199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220,
    221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 239, 240, 241,
    242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,
};

}  // namespace

const std::shared_ptr<ColorSpaceDeviceGray>& ColorSpaceDeviceGray::Instance() {
  static const std::shared_ptr<ColorSpaceDeviceGray> instance = [] {
    auto made = std::make_shared<ColorSpaceDeviceGray>();
    made->MarkProcessWide();
    return made;
  }();
  return instance;
}

std::shared_ptr<IccProfile> ColorSpaceDeviceGray::GetProfile() const { return DefaultGrayProfile(); }

std::unique_ptr<PDFObject> ColorSpaceDeviceGray::DoSave(Repository* /*repository*/) {
  return std::make_unique<PDFObjectName>("DeviceGray");
}

std::vector<float> ColorSpaceDeviceGray::GetDefaultColor() const { return {0.0f}; }

void ColorSpaceDeviceGray::ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t /*intent*/,
                                       std::uint8_t* out) const {
  if (!in || !out || count <= 0) return;
  for (std::int32_t i = 0; i < count; ++i, out += 3) out[0] = out[1] = out[2] = kSrgbOfGrayLevel[in[i]];
}

void ColorSpaceDeviceGray::ColorToRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const {
  ToRGBBuffer(in, 1, intent, out);
}

}  // namespace Core
