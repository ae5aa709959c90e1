// The default-handler command shows checked only while the user's handler of ".pdf" is the
// program's desktop entry, and is enabled while there is a main frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/tests/fake_workspace.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace default_action_test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(DefaultActionTest, CheckedWhileTheProgramOpensPdfFiles) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder root;
  // A user and a system of their own, and no desktop environment.
  KeloTest::ScopedEnv config("XDG_CONFIG_HOME", (root.Path() / "config").string());
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (root.Path() / "data").string());
  KeloTest::ScopedEnv configDirs("XDG_CONFIG_DIRS", (root.Path() / "etc").string());
  KeloTest::ScopedEnv dataDirs("XDG_DATA_DIRS", (root.Path() / "share").string());
  KeloTest::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "");
  WriteFile(root.Path() / "share/mime/globs2", "50:application/pdf:*.pdf\n");
  KeloTest::FakeWorkspace workspace;
  const auto action = Command::ActionRegistry::Get(CommandId::kDefault);
  ASSERT_NE(action, nullptr);
  struct Case {
    const char* what;
    const char* handler;  // of application/pdf in the user's list; none: no list
    bool checked;
  };
  const Case cases[] = {
      {"no choice made", nullptr, false},
      {"this program", "Kelo-PDF-5.desktop", true},
      {"another viewer", "viewer.desktop", false},
  };
  for (const Case& c : cases) {
    const fs::path list = root.Path() / "config/mimeapps.list";
    fs::remove(list);
    if (c.handler) WriteFile(list, std::string("[Default Applications]\napplication/pdf=") + c.handler + "\n");
    Command::ActionRegistry::Refresh(CommandId::kDefault);
    EXPECT_EQ(action->IsChecked(), c.checked) << c.what;
    EXPECT_TRUE(action->IsEnabled()) << c.what;
  }
}

}  // namespace
}  // namespace default_action_test
