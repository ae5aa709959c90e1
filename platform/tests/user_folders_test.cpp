/*
 * Checks where the user's data and documents folders are placed, by giving the process an
 * environment of its own. The fixture points HOME at a scratch tree and clears both XDG variables,
 * so each test starts from the defaults. Within a test the steps build on each other: a variable
 * or file set earlier still holds for later expectations.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace user_folders_test {
namespace {

namespace fs = std::filesystem;

class UserFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("kelo_user_folders_" + std::to_string(getpid()));
    // The process id in the name can recur, so what an earlier run left is cleared first.
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    setenv("HOME", (root_ / "home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(UserFoldersTest, DataFolderFollowsXdgAndIsCreatedPrivate) {
  const fs::path expected = root_ / "home" / ".local" / "share";
  EXPECT_EQ(Platform::GetUserDataFolder(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
  // The mask drops the set-id and sticky bits, leaving exactly 0700 to compare.
  EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);

  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  EXPECT_EQ(Platform::GetUserDataFolder(), root_ / "data");
  // A relative value counts as unset, so the folder under HOME is expected again.
  setenv("XDG_DATA_HOME", "not/absolute", 1);
  EXPECT_EQ(Platform::GetUserDataFolder(), expected);

  // A file where the folder should be: no folder can be given.
  setenv("XDG_DATA_HOME", (root_ / "blocked").c_str(), 1);
  std::ofstream(root_ / "blocked") << "x";
  EXPECT_EQ(Platform::GetUserDataFolder(), fs::path());
}

TEST_F(UserFoldersTest, DocumentsFolderReadsUserDirs) {
  EXPECT_EQ(Platform::GetDocumentsFolder(), root_ / "home" / "Documents");
  EXPECT_TRUE(fs::is_directory(root_ / "home" / "Documents"));

  fs::create_directories(root_ / "home" / ".config");
  // The temporary stream closes with the statement, so the text is on disk before the lookup.
  std::ofstream(root_ / "home" / ".config" / "user-dirs.dirs")
      << "# written by "
         "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(Platform::GetDocumentsFolder(), root_ / "home" / "Dokumente");

  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  fs::create_directories(root_ / "config");
  std::ofstream(root_ / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << (root_ / "docs").string() << "\"\n";
  EXPECT_EQ(Platform::GetDocumentsFolder(), root_ / "docs");
}

}  // namespace
}  // namespace user_folders_test
