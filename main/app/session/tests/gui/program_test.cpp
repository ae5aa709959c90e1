// The program itself, started offscreen as a separate process.

#include <gtest/gtest.h>

#include <fstream>

#include "common/settings/settings_values.h"
#include "platform/child_process.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace program_test {
namespace {

// Runs the program and, after `seconds`, asks it to end as the session would (SIGTERM).
Platform::ProgramResult RunFor(const std::vector<std::string>& arguments, const char* seconds = "2") {
  const auto timeout = Platform::FindProgram("timeout");
  if (!timeout) return {};
  std::vector<std::string> line{"--preserve-status", "-s", "TERM", "-k", "30", seconds, KELO_PROGRAM};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return Platform::RunProgram(*timeout, line);
}

TEST(ProgramTest, StartsEmptyAndClosesStoringItsPlacement) {
  if (!Platform::FindProgram("timeout")) GTEST_SKIP() << "timeout (coreutils) is missing";
  KeloTest::TempStoreHome home;
  KeloTest::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  const Platform::ProgramResult result = RunFor({"-newInstance"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  const auto record = Common::Settings::ReadWindowPosition();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->size(), 44u);
  // A new instance leaves the running instance's handle alone.
  EXPECT_EQ(Common::Settings::ReadHandler(), 0u);
}

TEST(ProgramTest, ReSavingAnotherFileEndsAtOnceAndLeavesItAlone) {
  KeloTest::TempStoreHome home;
  KeloTest::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  KeloTest::ScratchFolder folder("kelo-cc-");
  const auto text = folder.Path() / "notes.txt";
  std::ofstream(text) << "plain text";
  const Platform::ProgramResult result = Platform::RunProgram(KELO_PROGRAM, {text.string(), "-cc"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  std::ifstream in(text);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "plain text");
  EXPECT_FALSE(Common::Settings::ReadWindowPosition());
}

}  // namespace
}  // namespace program_test
