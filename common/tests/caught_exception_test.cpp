#include "common/caught_exception.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/installer/msi_installer.h"
#include "common/win_ex.h"

namespace caught_exception_test {
namespace {

// What Common::DescribeCurrentException says inside the catch block of `raise`.
std::string DescribeWhatIsThrown(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    return Common::DescribeCurrentException();
  }
  return "nothing thrown";
}

TEST(CommonCaughtExceptionTest, DescribesTheFoundationsOwnClassesAndPassesTheRestOn) {
  struct Case {
    std::function<void()> raise;
    std::string description;
  };
  const std::vector<Case> cases = {
      {[] { throw Common::WinEx(2, "registry.cpp", 40); },
       "Common::WinEx: Win32 error in file registry.cpp in line 40 code = 2. Message: "},
      {[] { throw Common::MSIInstaller::FatalError(L"The package's signature does not match"); },
       "Common::MSIInstaller::FatalError: The package's signature does not match"},
      {[] { throw std::runtime_error("damaged"); }, "std::runtime_error: damaged"},
      {[] { throw 3; }, "a thrown int"},
  };
  for (const Case& test : cases) {
    const std::string description = DescribeWhatIsThrown(test.raise);
    // The system's wording of a code varies; what leads up to it does not.
    EXPECT_EQ(description.substr(0, test.description.size()), test.description);
  }
  EXPECT_EQ(Common::DescribeCurrentException(), "no exception");
}

}  // namespace
}  // namespace caught_exception_test
