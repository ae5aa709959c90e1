/*
 * Opens, builds and closes Little CMS profiles. Each factory returns a holder that takes over the
 * new handle, or holds null when no profile could be made, so callers test IsValid and not the
 * pointer. The destructor closes a non-null handle; as holders cannot be copied, each handle is
 * closed once.
 */
#include "core/content/color/icc_profile.h"

#include <lcms2.h>

namespace Core {

IccProfile::IccProfile(const std::string& path) : handle_(cmsOpenProfileFromFile(path.c_str(), "r")) {}

IccProfile::~IccProfile() {
  if (handle_) cmsCloseProfile(static_cast<cmsHPROFILE>(handle_));
}

namespace {

// The profile builders here take points as x, y, Y. XYZ (0.9505, 1, 1.089) sums to 3.0395, which
// gives x 0.3127, y 0.3290 and Y 1.
cmsCIExyY Chromaticity(const IccProfile::XYZ& point) {
  const cmsCIEXYZ xyz{point.x, point.y, point.z};
  cmsCIExyY xyY{};
  cmsXYZ2xyY(&xyY, &xyz);
  return xyY;
}

}  // namespace

std::shared_ptr<IccProfile> IccProfile::OpenFromMemory(const void* data, std::size_t size) {
  void* handle = nullptr;
  // Little CMS takes a 32-bit size, so a larger buffer is turned down here; the cast would
  // otherwise cut its length.
  if (data && size > 0 && size <= 0xFFFFFFFFu) handle = cmsOpenProfileFromMem(data, static_cast<cmsUInt32Number>(size));
  return std::shared_ptr<IccProfile>(new IccProfile(Adopt{}, handle));
}

std::shared_ptr<IccProfile> CreateCalGrayProfile(const IccProfile::XYZ& whitePoint, double gamma) {
  return IccProfile::CreateGrayProfile(whitePoint, {}, gamma);
}

std::shared_ptr<IccProfile> CreateCalRgbProfile(const IccProfile::XYZ& whitePoint, const std::array<double, 3>& gamma,
                                                const std::array<double, 9>& matrix) {
  const cmsCIExyY white = Chromaticity(whitePoint);
  const cmsCIExyYTRIPLE primaries{Chromaticity({matrix[0], matrix[1], matrix[2]}),
                                  Chromaticity({matrix[3], matrix[4], matrix[5]}),
                                  Chromaticity({matrix[6], matrix[7], matrix[8]})};
  cmsToneCurve* curves[3] = {cmsBuildGamma(nullptr, gamma[0]), cmsBuildGamma(nullptr, gamma[1]),
                             cmsBuildGamma(nullptr, gamma[2])};
  cmsHPROFILE handle = nullptr;
  // All three curves are needed: if one could not be built, the handle stays null.
  if (curves[0] && curves[1] && curves[2]) handle = cmsCreateRGBProfile(&white, &primaries, curves);
  // The profile keeps its own copies of the curves, so these are freed whether or not it was made.
  for (cmsToneCurve* curve : curves) {
    if (curve) cmsFreeToneCurve(curve);
  }
  return IccProfile::Adopted(handle);
}

std::shared_ptr<IccProfile> CreateLabProfile(const IccProfile::XYZ& whitePoint) {
  const cmsCIExyY white = Chromaticity(whitePoint);
  return IccProfile::Adopted(cmsCreateLab4Profile(&white));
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

std::shared_ptr<IccProfile> IccProfile::Adopted(void* handle) {
  return std::shared_ptr<IccProfile>(new IccProfile(Adopt{}, handle));
}

std::shared_ptr<IccProfile> IccProfile::CreateSrgbProfile() {
  return std::shared_ptr<IccProfile>(new IccProfile(Adopt{}, cmsCreate_sRGBProfile()));
}

}  // namespace Core
