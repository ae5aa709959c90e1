/*
 * Checks the built-in gray, RGB and CMYK profiles through Little CMS: that each is valid,
 * describes its own colour space and is the same object on every call. A second test measures the
 * gray profile's tone curve by converting a mid gray to Lab.
 */
#include "core/content/color/default_profiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

#include "core/content/color/icc_profile.h"

namespace default_profiles_test {
namespace {

using Core::IccProfile;

TEST(DefaultProfiles, EachDeviceSpaceHasItsProfile) {
  struct Case {
    const char* name;
    const std::shared_ptr<IccProfile>& (*get)();
    cmsColorSpaceSignature space;
  };
  const Case cases[] = {
      {"gray", Core::DefaultGrayProfile, cmsSigGrayData},
      {"rgb", Core::DefaultRgbProfile, cmsSigRgbData},
      {"cmyk", Core::DefaultCmykProfile, cmsSigCmykData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<IccProfile>& profile = c.get();
    ASSERT_TRUE(profile);
    // An invalid profile is reported and skipped, so the other spaces are still checked and no
    // missing handle reaches the library.
    if (!profile->IsValid()) {
      ADD_FAILURE() << "no profile; for CMYK the profile package (libgs-common) is missing";
      continue;
    }
    EXPECT_EQ(cmsGetColorSpace(profile->GetHandle()), c.space);
    EXPECT_EQ(&c.get(), &profile);  // built once and kept
  }

  // A missing profile file gives a profile without a handle, and no error.
  IccProfile missing("/nonexistent/USWebCoatedSWOP.icc");
  EXPECT_FALSE(missing.IsValid());
}

TEST(DefaultProfiles, GrayIsAPureGamma) {
  // Gray 0.5 has the luminance Y = 0.5^2.2.
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM transform = cmsCreateTransform(Core::DefaultGrayProfile()->GetHandle(), TYPE_GRAY_DBL, lab,
                                               TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  ASSERT_NE(transform, nullptr);
  const double gray = 0.5;
  cmsCIELab result{};
  cmsDoTransform(transform, &gray, &result, 1);
  // Y = 0.5^2.2 is about 0.218, its cube root about 0.602, so L should be near 53.8, within 1.
  EXPECT_NEAR(result.L, 116.0 * std::cbrt(std::pow(0.5, 2.2)) - 16.0, 1.0);
  cmsDeleteTransform(transform);
  cmsCloseProfile(lab);
}

}  // namespace
}  // namespace default_profiles_test
