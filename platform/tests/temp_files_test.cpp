/*
 * Takes the temporary folder of a process through its life, from the checks before it is made to
 * what remains after an exit or a kill. The folders nest: TMPDIR holds a private folder named
 * after the user id, that one holds the folder of all instances, and in there a process gets its
 * own folder with a .lock file beside it. The tests put files, links and folders with various
 * modes at the two upper levels to see which are accepted, then fork children to see who deletes
 * what.
 */
#include "platform/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace temp_files_test {
namespace {

namespace fs = std::filesystem;

// TMPDIR points into a new scratch folder for each test.
class TempFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::path(::testing::TempDir()) / "kelo_temp_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    // An unset variable stays nullopt, so TearDown can unset it again rather than leave an empty
    // one.
    if (const char* old = std::getenv("TMPDIR")) oldTmpdir_ = old;
    ::setenv("TMPDIR", scratch_.c_str(), 1);
  }
  void TearDown() override {
    // The release comes first, while TMPDIR still points at the scratch folder and the folder to
    // delete still exists.
    Platform::ReleaseInstanceTempFolder();
    if (oldTmpdir_) {
      ::setenv("TMPDIR", oldTmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  fs::path PrivateFolder() const { return scratch_ / ("kelo-pdf-5-" + std::to_string(::geteuid())); }
  fs::path InstancesFolder() const { return PrivateFolder() / "Temporary PDF Files"; }

  // lstat does not follow links, so a link gives its own mode; a path that cannot be read gives 0,
  // which matches none of the modes expected here.
  static unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  fs::path scratch_;
  std::optional<std::string> oldTmpdir_;
};

// The private folder and the folder of all instances pass the same check; only access that others
// have is handled apart: it refuses the private folder and is taken away from the other.
TEST_F(TempFilesTest, FoldersOfOursAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;  // given the folder's path
    bool accepted;
  };
  // The umask cuts the mode that create_directory gives, so the wanted bits are set afterwards.
  const auto makeFolder = [](const fs::path& path, fs::perms perms) {
    fs::create_directory(path);
    fs::permissions(path, perms);
  };
  const Case privateCases[] = {
      {"missing: made", [](const fs::path&) {}, true},
      {"ours", [&](const fs::path& p) { makeFolder(p, fs::perms::owner_all); }, true},
      {"open to others", [&](const fs::path& p) { makeFolder(p, fs::perms::all); }, false},
      {"readable by the group", [&](const fs::path& p) { makeFolder(p, fs::perms::owner_all | fs::perms::group_read); },
       false},
      {"a link to a folder", [&](const fs::path& p) { fs::create_directory_symlink(scratch_ / "elsewhere", p); },
       false},
      {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }, false},
  };
  // The target of the links is itself a folder of ours with mode 0700, so a refusal can only come
  // from the link.
  fs::create_directory(scratch_ / "elsewhere");
  fs::permissions(scratch_ / "elsewhere", fs::perms::owner_all);
  for (const Case& c : privateCases) {
    SCOPED_TRACE(c.name);
    // Removing a link leaves its target alone, so elsewhere survives from case to case.
    fs::remove_all(PrivateFolder());
    c.prepare(PrivateFolder());
    fs::path folder;
    const Platform::ErrorCode error = Platform::PrivateTempFolder(folder);
    if (c.accepted) {
      EXPECT_EQ(error, Platform::Error::Success);
      EXPECT_EQ(folder, PrivateFolder());
      EXPECT_EQ(Mode(folder), 0700u);
    } else {
      EXPECT_EQ(error, Platform::Error::AccessDenied);
      EXPECT_TRUE(folder.empty());
      EXPECT_TRUE(Platform::InstanceTempFolder().empty());
    }
  }

  const Case instancesCases[] = {
      {"missing: made", [](const fs::path&) {}, true},
      {"open to others: closed", [&](const fs::path& p) { makeFolder(p, fs::perms::all); }, true},
      {"a link to a folder", [&](const fs::path& p) { fs::create_directory_symlink(scratch_ / "elsewhere", p); },
       false},
      {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }, false},
  };
  for (const Case& c : instancesCases) {
    SCOPED_TRACE(c.name);
    // A held folder is returned again by later calls, so it must go before the next case can make
    // its own.
    Platform::ReleaseInstanceTempFolder();
    fs::remove_all(PrivateFolder());
    makeFolder(PrivateFolder(), fs::perms::owner_all);
    c.prepare(InstancesFolder());
    const fs::path folder = Platform::InstanceTempFolder();
    if (c.accepted) {
      ASSERT_FALSE(folder.empty());
      EXPECT_EQ(folder.parent_path(), InstancesFolder());
      EXPECT_EQ(Mode(InstancesFolder()), 0700u);
      EXPECT_EQ(Mode(folder), 0700u);
      EXPECT_TRUE(fs::exists(folder.string() + ".lock"));
    } else {
      EXPECT_TRUE(folder.empty());
    }
  }
  // Refusing the links also means that nothing was created in their target.
  EXPECT_TRUE(fs::is_empty(scratch_ / "elsewhere"));
}

TEST_F(TempFilesTest, ReleaseRemovesTheFolderAndALaterCallMakesANewOne) {
  const fs::path first = Platform::InstanceTempFolder();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Platform::InstanceTempFolder(), first);
  std::ofstream(first / "a.tmp") << "a";
  Platform::ReleaseInstanceTempFolder();
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(first.string() + ".lock"));
  const fs::path second = Platform::InstanceTempFolder();
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
}

// A process that ends normally removes its folder and lock, even without releasing them; one that
// is killed leaves them (its copies are kept until a later process sees it ended); a child forked
// from a process that holds a folder leaves the parent's folder when it exits.
TEST_F(TempFilesTest, ANormalExitTakesTheFolderWithItAndAKillLeavesIt) {
  enum class End { Exit, Kill };
  struct Case {
    const char* name;
    bool parentHolds;
    End end;
    bool stays;
  };
  const Case cases[] = {
      {"exit", false, End::Exit, false},
      {"killed", false, End::Kill, true},
      {"forked child of a holder exits", true, End::Exit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path held = c.parentHolds ? Platform::InstanceTempFolder() : fs::path();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Output still buffered here would be copied into the child and written a second time by its
    // std::exit.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      // In the holder case this gives the parent's folder; in the others the child makes its own.
      const fs::path folder = Platform::InstanceTempFolder();
      std::ofstream(folder / "Café.pdf") << "copy";
      const std::string text = folder.string();
      if (::write(pipeFds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(2);
      ::close(pipeFds[1]);
      if (c.end == End::Kill) ::raise(SIGKILL);
      // std::exit runs the exit handlers and static destructors that _exit and SIGKILL skip, so
      // cleanup at exit can happen only on this path.
      std::exit(0);
    }
    ::close(pipeFds[1]);
    std::string reported;
    char buffer[512];
    // The loop ends when read gives 0, which comes only once every write end is closed, the
    // parent's copy included.
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(reported.empty());
    const fs::path folder = reported;
    if (c.parentHolds) {
      EXPECT_EQ(folder, held);
    }
    // In the holder case the file that stays is the one the child wrote into the parent's folder;
    // after a kill it is in the child's own.
    EXPECT_EQ(fs::exists(folder / "Café.pdf"), c.stays);
    EXPECT_EQ(fs::exists(folder.string() + ".lock"), c.stays);
    if (!c.parentHolds && c.stays) {
      // The next process to start clears the folders of ended ones.
      Platform::ClearInstanceTempFolder();
      EXPECT_FALSE(fs::exists(folder));
      EXPECT_FALSE(fs::exists(folder.string() + ".lock"));
    }
    Platform::ReleaseInstanceTempFolder();
  }
}

}  // namespace
}  // namespace temp_files_test
