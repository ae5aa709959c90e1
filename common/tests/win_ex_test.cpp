#include "common/win_ex.h"

#include <gtest/gtest.h>

namespace win_ex_test {
namespace {

TEST(WinExTest, MessageLayoutNamesFileLineCodeAndSystemText) {
  const int line = __LINE__ + 1;
  Common::WinEx ex(2, __FILE__, line);
  const std::wstring expected = L"Win32 error in file common/tests/win_ex_test.cpp in line " + std::to_wstring(line) +
                                L" code = 2. Message: The system cannot find the file specified.\n.";
  EXPECT_EQ(ex.Message(), expected);
}

TEST(WinExTest, UnknownCodeSaysUnknownError) {
  Common::WinEx ex(4000000000u, "x.cpp", 7);
  EXPECT_EQ(ex.Message(), L"Win32 error in file x.cpp in line 7 code = 4000000000. Message: Unknown error.");
}

TEST(WinExTest, TakesTheThreadsLastError) {
  Platform::SetLastError(5);
  Common::WinEx ex("y.cpp", 1);
  EXPECT_NE(ex.Message().find(L" code = 5. Message: Access is denied.\n."), std::wstring::npos);
}

TEST(WinExTest, MacroRecordsTheThrowingLine) {
  const int line = __LINE__ + 2;
  try {
    KELO_THROW_WIN32(12);
  } catch (const Common::WinEx& ex) {
    EXPECT_NE(ex.Message().find(L"win_ex_test.cpp in line " + std::to_wstring(line) + L" code = 12."),
              std::wstring::npos);
    return;
  }
  FAIL() << "nothing was thrown";
}

}  // namespace
}  // namespace win_ex_test
