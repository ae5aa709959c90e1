#include "core/objects/base/caught_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/win_ex.h"
#include "core/objects/base/core_exception.h"

namespace core_caught_exception_test {
namespace {

std::string DescribeWhatIsThrown(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    return Core::DescribeCurrentException();
  }
  return "nothing thrown";
}

constexpr int kThrowLine = __LINE__ + 3;
void ThrowNotPdf() {
  // The laid-out message names this file, the function and the line.
  KELO_CORE_THROW(Core::CFile_Exception, Core::FileError::NotPdf, "Open", "PDF header id missing");
}

TEST(CoreCaughtExceptionTest, NamesTheClassTheCodeTheMessageAndThePlace) {
  struct Case {
    std::function<void()> raise;
    std::string description;
  };
  const std::vector<Case> cases = {
      {ThrowNotPdf, "Core::CFile_Exception (code 8): PDF header id missing (in caught_exception_test.cpp, Open, line " +
                        std::to_string(kThrowLine) + ")"},
      // Without the layout there is no place to name.
      {[] { throw Core::CToken_Exception(Core::TokenError::TooLong, "Token too long"); },
       "Core::CToken_Exception (code 29): Token too long"},
      {[] { throw std::logic_error("a caller's mistake"); }, "std::logic_error: a caller's mistake"},
      {[] { throw Common::WinEx(5, "file.cpp", 7); },
       "Common::WinEx: Win32 error in file file.cpp in line 7 code = 5."},
  };
  for (const Case& test : cases) {
    const std::string description = DescribeWhatIsThrown(test.raise);
    EXPECT_EQ(description.substr(0, test.description.size()), test.description);
  }
}

}  // namespace
}  // namespace core_caught_exception_test
