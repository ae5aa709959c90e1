#include "platform/system_library.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace system_library_test {
namespace {

// A library of the system opens by its name and hands out its functions; a name no library has,
// or an export the library lacks, gives null rather than a crash.
TEST(SystemLibraryTest, ExportsAreBoundAndWhatIsMissingIsNull) {
  void* zlib = Platform::OpenSystemLibrary("libz.so.1");
  ASSERT_NE(zlib, nullptr);
  decltype(&::zlibVersion) version = nullptr;
  ASSERT_TRUE(Platform::BindExport(zlib, "zlibVersion", version));
  // The bound function runs: zlib 1.x answers its version.
  EXPECT_EQ(version()[0], ZLIB_VERSION[0]);

  decltype(&::zlibVersion) missing = version;
  EXPECT_FALSE(Platform::BindExport(zlib, "no_such_export_of_zlib", missing));
  EXPECT_EQ(missing, nullptr);
  EXPECT_FALSE(Platform::BindExport(nullptr, "zlibVersion", missing));

  EXPECT_EQ(Platform::OpenSystemLibrary("libkelo-no-such-library.so.9"), nullptr);
}

}  // namespace
}  // namespace system_library_test
