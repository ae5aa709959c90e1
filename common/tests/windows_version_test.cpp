#include "common/windows_version.h"

#include <gtest/gtest.h>

namespace windows_version_test {
namespace {

using Common::WindowsVersion;
using Info = WindowsVersion::Info;

TEST(WindowsVersionTest, ClassifiesEveryKnownReleaseAndTheUnknownOnes) {
  struct Case {
    Info info;
    int code;
  };
  const Case cases[] = {
      {{Info::Windows9x, 4, 0, 0}, 1},
      {{Info::Windows9x, 4, 10, 0}, 2},
      {{Info::Windows9x, 4, 90, 0}, 3},
      {{Info::Windows9x, 4, 91, 0}, 15},
      {{Info::NT, 3, 51, Info::Workstation}, 4},
      {{Info::NT, 4, 0, Info::Unspecified}, 5},
      {{Info::NT, 4, 0, Info::Server}, 5},  // NT 4.0 Server has no server code
      {{Info::NT, 5, 0, Info::Workstation}, 6},
      {{Info::NT, 5, 0, Info::Server}, 7},
      {{Info::NT, 5, 0, Info::DomainController}, 7},
      {{Info::NT, 5, 1, Info::Workstation}, 8},
      {{Info::NT, 5, 1, Info::Server}, 15},
      {{Info::NT, 5, 2, Info::Workstation}, 9},
      {{Info::NT, 5, 2, Info::Server}, 10},
      {{Info::NT, 6, 0, Info::Workstation}, 11},
      {{Info::NT, 6, 0, Info::Server}, 12},
      {{Info::NT, 6, 1, Info::Server}, 13},
      {{Info::NT, 6, 1, Info::Workstation}, 14},
      {{Info::NT, 6, 2, Info::Workstation}, 15},  // Windows 8 and everything reporting itself so
      {{Info::NT, 6, 3, Info::Workstation}, 15},
      {{Info::NT, 10, 0, Info::Server}, 15},
      {{Info::Win32s, 3, 10, 0}, 0},
      {{7, 6, 1, Info::Workstation}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsVersion::Classify(c.info), c.code)
        << "platform " << c.info.platformId << " " << c.info.majorVersion << "." << c.info.minorVersion << " type "
        << int(c.info.productType);
  }
}

TEST(WindowsVersionTest, FailedQueryIsUnknownAndThisSystemIsNewer) {
  EXPECT_EQ(WindowsVersion(std::nullopt).GetCode(), WindowsVersion::Unknown);
  EXPECT_EQ(WindowsVersion(Info{Info::NT, 6, 0, Info::Workstation}).GetCode(), WindowsVersion::WindowsVista);
  EXPECT_EQ(WindowsVersion().GetCode(), 15);
}

}  // namespace
}  // namespace windows_version_test
