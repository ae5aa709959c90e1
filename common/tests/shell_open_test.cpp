#include "common/shell_open.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/path_helpers.h"
#include "common/system_text.h"
#include "common/text_conversion.h"
#include "testing/scratch_folder.h"

namespace shell_open_test {
namespace {

TEST(SystemTextTest, KnownCodesHaveTextUnknownOnesNone) {
  EXPECT_EQ(Common::FormatMessageText(2), L"The system cannot find the file specified.\n");
  EXPECT_EQ(Common::FormatMessageText(0xDEAD), L"");
}

TEST(ShellOpenTest, EmptyPathIsSuccess) { EXPECT_TRUE(Common::ShellOpen({})); }

TEST(ShellOpenTest, MissingFileRaisesLogicErrorWithSystemText) {
  KeloTest::ScratchFolder scratch;
  struct Case {
    std::filesystem::path target;
    Platform::ErrorCode code;
  };
  const Case cases[] = {
      {scratch.Path() / "missing.pdf", 2},
      {scratch.Path() / "no folder" / "missing.pdf", 3},
      {"-missing-option-like.pdf", 2},
  };
  for (const auto& c : cases) {
    try {
      Common::ShellOpen(c.target);
      ADD_FAILURE() << "nothing raised for " << c.target;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(error.what(), Common::WideToUtf8(Common::FormatMessageText(c.code))) << c.target;
    }
  }
}

TEST(PathHelpersTest, ModuleIsTheRunningProgram) {
  const auto file = PathHelpers::GetModuleFileName();
  EXPECT_TRUE(file.is_absolute());
  EXPECT_EQ(file.filename(), "kelo_common_tests");
  EXPECT_EQ(PathHelpers::GetModuleFolder(), file.parent_path());
  EXPECT_TRUE(std::filesystem::is_directory(PathHelpers::GetModuleFolder()));
}

}  // namespace
}  // namespace shell_open_test
