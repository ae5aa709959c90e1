#include "core/content/color/icc_profile.h"

#include <lcms2.h>

namespace Core {

IccProfile::IccProfile(const std::string& path) : handle_(cmsOpenProfileFromFile(path.c_str(), "r")) {}

IccProfile::~IccProfile() {
  if (handle_) cmsCloseProfile(static_cast<cmsHPROFILE>(handle_));
}

std::shared_ptr<IccProfile> IccProfile::CreateGrayProfile(const XYZ& whitePoint, const XYZ& secondPoint, double gamma) {
  const cmsCIEXYZ white{whitePoint.x, whitePoint.y, whitePoint.z};
  cmsCIExyY whiteXyY{};
  cmsXYZ2xyY(&whiteXyY, &white);
  (void)secondPoint;
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsHPROFILE handle = curve ? cmsCreateGrayProfile(&whiteXyY, curve) : nullptr;
  if (curve) cmsFreeToneCurve(curve);
  return std::shared_ptr<IccProfile>(new IccProfile(Adopt{}, handle));
}

std::shared_ptr<IccProfile> IccProfile::CreateSrgbProfile() {
  return std::shared_ptr<IccProfile>(new IccProfile(Adopt{}, cmsCreate_sRGBProfile()));
}

}  // namespace Core
