#include "core/content/color/default_profiles.h"

#include "core/content/color/icc_profile.h"

namespace Core {
namespace {

// The free CMYK profile that stands in for the US Web Coated (SWOP) profile.
constexpr const char* kCmykProfilePath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

}  // namespace

const std::shared_ptr<IccProfile>& DefaultGrayProfile() {
  // D50 white and a pure 2.2 gamma.
  static const std::shared_ptr<IccProfile> profile = IccProfile::CreateGrayProfile({0.9642, 1.0, 0.8249}, {}, 2.2);
  return profile;
}

const std::shared_ptr<IccProfile>& DefaultRgbProfile() {
  static const std::shared_ptr<IccProfile> profile = IccProfile::CreateSrgbProfile();
  return profile;
}

const std::shared_ptr<IccProfile>& DefaultCmykProfile() {
  static const std::shared_ptr<IccProfile> profile = std::make_shared<IccProfile>(kCmykProfilePath);
  return profile;
}

}  // namespace Core
