#include "platform/error_code.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace error_code_test {
namespace {

TEST(ErrorCodeTest, ErrnoMapsToWindowsNumbers) {
  EXPECT_EQ(Platform::FromErrno(ENOENT), Platform::Error::FileNotFound);
  EXPECT_EQ(Platform::FromErrno(EACCES), Platform::Error::AccessDenied);
  EXPECT_EQ(Platform::FromErrno(ENOSPC), Platform::Error::DiskFull);
  // A file that may grow no further is as full as the disk, for whoever saves it.
  EXPECT_EQ(Platform::FromErrno(EFBIG), Platform::Error::DiskFull);
  EXPECT_EQ(Platform::FromErrno(EEXIST), Platform::Error::AlreadyExists);
}

TEST(ErrorCodeTest, LastErrorIsPerThread) {
  Platform::SetLastError(5);
  std::thread([] { EXPECT_EQ(Platform::GetLastError(), 0u); }).join();
  EXPECT_EQ(Platform::GetLastError(), 5u);
}

TEST(ErrorCodeTest, MessagesEndWithALineBreakAndUnknownCodesHaveNone) {
  EXPECT_EQ(*Platform::ErrorMessage(2), L"The system cannot find the file specified.\n");
  EXPECT_FALSE(Platform::ErrorMessage(999999).has_value());
}

}  // namespace
}  // namespace error_code_test
