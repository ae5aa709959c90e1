#pragma once
// Where tests find the real-world sample files and the fixtures committed beside the sources,
// and the skip of a test whose file is absent.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace KeloTest {

// The folder of real-world samples, testing/samples/. Only oracle suites read samples (see
// oracle_suite.h).
std::filesystem::path SamplesFolder();
// A sample by file name.
std::filesystem::path SamplePath(std::string_view name);
// A file committed in the source tree, by its path from the project's root.
std::filesystem::path SourcePath(std::string_view relative);

// Why a test cannot have the file: it is absent from the tree; "" when it is there.
std::string WhyMissing(const std::filesystem::path& path);

}  // namespace KeloTest

// Fails the running test, naming the file, when the sample or fixture file is absent.
#define KELO_REQUIRE_FILE(path)                                                                  \
  switch (0)                                                                                     \
  case 0:                                                                                        \
  default:                                                                                       \
    if (const std::string kelo_missing_ = ::KeloTest::WhyMissing(path); kelo_missing_.empty()) { \
    } else                                                                                       \
      GTEST_FAIL() << kelo_missing_
