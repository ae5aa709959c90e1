/*
 * Exercises AtomicFile, CopyFileOver and RenameFile on real files in a scratch folder, with single
 * system calls replaced where a failure or an order of calls has to be seen. The path under test
 * is Create, which opens a temporary file beside the target, then Write, then Commit, which
 * renames that file over the target. Content and mode show what became of the target, and listing
 * the folder shows whether a temporary file was left behind. Replaced calls last as long as their
 * override object, so its scope decides which steps they affect.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/file_size_limit.h"
#include "testing/folder_entries.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace atomic_file_test {
namespace {

namespace fs = std::filesystem;
using Platform::AtomicFile;
using Platform::ErrorCode;

// The mask can only be read by setting it, so it is put back at once. For that moment the whole
// process, other threads included, runs with 022.
unsigned CurrentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// A system call that fails as the system would.
int FailWith(int error) {
  errno = error;
  return -1;
}

// Lets a replaced sync call tell whether it was given the target folder or the temporary file. A
// descriptor that fstat refuses counts as no folder.
bool IsFolder(int descriptor) {
  struct stat info {};
  return ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode);
}

// The target made here has mode 0640, which differs from the 0644 that a new file gets under umask
// 022, so a mode that was kept can be told from a fresh one.
class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path Target() const { return folder_ / "target.txt"; }
  // An existing target with its own content and mode.
  void MakeTarget() {
    KeloTest::WriteFile(Target(), "old content");
    fs::permissions(Target(), static_cast<fs::perms>(0640));
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(AtomicFileTest, NewFileIsWrittenFlushedAndRenamedIntoPlace) {
  AtomicFile file;
  ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
  // The temporary file has to share the target's folder, because rename cannot cross file systems.
  // The expected path is made canonical in case the scratch folder is reached through a link.
  EXPECT_EQ(file.TemporaryPath().parent_path(), fs::weakly_canonical(folder_.Path()));
  EXPECT_FALSE(fs::exists(Target())) << "nothing is visible under the target's name before Commit";
  ASSERT_EQ(file.Write("new ", 4), Platform::Error::Success);
  // Writing straight to the descriptor continues where Write stopped: 4 bytes and then 7 make "new
  // content". Bytes held back in a buffer by Write would come out in the wrong order.
  ASSERT_EQ(::write(file.Descriptor(), "content", 7), 7);
  ASSERT_EQ(file.Commit(), Platform::Error::Success);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(KeloTest::ReadFile(Target()), "new content");
  // Under umask 022 this is 0644, what an ordinary newly created file would get. A temporary
  // file's private mode must not stick to the target.
  EXPECT_EQ(KeloTest::FileMode(Target()), 0666u & ~CurrentUmask());
  EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), std::vector<std::string>{"target.txt"});
}

TEST_F(AtomicFileTest, ModeIsTheTargetsOrTheCallers) {
  struct Case {
    const char* name;
    bool targetExists;
    std::optional<unsigned> requested;
    unsigned expected;
  };
  // A requested mode wins over the target's own: the third row replaces a 0640 file and ends at
  // 0600. The 0640 carries over only when nothing is requested.
  const Case cases[] = {
      {"replacing keeps the target's mode", true, std::nullopt, 0640},
      {"a private file is private when new", false, 0600u, 0600},
      {"a private file is private when replacing", true, 0600u, 0600},
      {"the caller's mode is taken as given", false, 0604u, 0604},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target of the previous row would otherwise lend its mode to a row that needs a new file.
    fs::remove(Target());
    if (c.targetExists) MakeTarget();
    AtomicFile file;
    ASSERT_EQ(file.Create(Target(), c.requested), Platform::Error::Success);
    ASSERT_EQ(file.Write("x", 1), Platform::Error::Success);
    ASSERT_EQ(file.Commit(), Platform::Error::Success);
    EXPECT_EQ(KeloTest::FileMode(Target()), c.expected);
    EXPECT_EQ(KeloTest::ReadFile(Target()), "x");
  }
}

TEST_F(AtomicFileTest, SavingThroughALinkReplacesTheFileBehindIt) {
  fs::create_directory(folder_ / "real");
  const fs::path behind = folder_ / "real" / "file.txt";
  KeloTest::WriteFile(behind, "old");
  // 0604 is neither the default for a new file nor the mode of a link, so finding it at the end
  // shows that it was taken from the file behind the link.
  fs::permissions(behind, static_cast<fs::perms>(0604));
  const fs::path link = folder_ / "link.txt";
  fs::create_symlink(behind, link);

  AtomicFile file;
  ASSERT_EQ(file.Create(link), Platform::Error::Success);
  // The link is resolved before anything is renamed. A rename onto link.txt itself would put a
  // plain file in place of the link and leave the file behind it with its old content.
  EXPECT_EQ(file.TargetPath(), fs::canonical(behind));
  ASSERT_EQ(file.Write("new", 3), Platform::Error::Success);
  ASSERT_EQ(file.Commit(), Platform::Error::Success);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(KeloTest::ReadFile(behind), "new");
  EXPECT_EQ(KeloTest::FileMode(behind), 0604u);
  EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), (std::vector<std::string>{"link.txt", "real"}));
  EXPECT_EQ(KeloTest::FolderEntries(folder_ / "real"), std::vector<std::string>{"file.txt"});
}

TEST_F(AtomicFileTest, CodeThatWritesByNameUsesTheTemporaryPath) {
  MakeTarget();
  AtomicFile file;
  ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
  {
    // Opening by name truncates the same file rather than making another, so Commit renames what
    // is written here. The inner block closes the stream, which flushes its buffer before the
    // rename.
    std::ofstream out(file.TemporaryPath(), std::ios::binary);
    out << "written by name";
  }
  ASSERT_EQ(file.Commit(), Platform::Error::Success);
  EXPECT_EQ(KeloTest::ReadFile(Target()), "written by name");
  EXPECT_EQ(KeloTest::FileMode(Target()), 0640u);
}

// Each step that can fail leaves the old target and no temporary file, and says why.
TEST_F(AtomicFileTest, EveryFailureLeavesTheTargetAndNoTemporaryFile) {
  struct Case {
    const char* step;
    // A row names only the call it replaces; the others keep their defaults, so {} runs against
    // the real system.
    AtomicFile::SystemCalls calls;
    bool limitFileSize;  // the disk fills up while writing
    ErrorCode expected;
  };
  const Case cases[] = {
      {"create",
       {.open = [](const char*, int, unsigned) { return FailWith(EACCES); }},
       false,
       Platform::Error::AccessDenied},
      {"write", {}, true, Platform::Error::DiskFull},
      {"flush", {.sync = [](int) { return FailWith(EIO); }}, false, Platform::Error::WriteFault},
      {"rename",
       {.rename = [](const char*, const char*) { return FailWith(ENOSPC); }},
       false,
       Platform::Error::DiskFull},
  };
  const std::string content(4096, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    MakeTarget();
    ErrorCode created = 0, written = 0, committed = 0;
    {
      AtomicFile::SystemCallsOverride override(c.calls);
      AtomicFile file;
      created = file.Create(Target());
      if (created == Platform::Error::Success) {
        std::optional<KeloTest::FileSizeLimit> limit;
        // 4096 bytes cannot fit within a limit of 100, so Write fails part of the way. The limit
        // is lifted straight afterwards, before the later steps and the next row write files
        // again.
        if (c.limitFileSize) limit.emplace(100);
        written = file.Write(content.data(), content.size());
        limit.reset();
        if (written == Platform::Error::Success) committed = file.Commit();
      }
    }
    // A step that was not reached keeps its 0, so the first nonzero code belongs to the step that
    // failed.
    EXPECT_EQ(created != 0 ? created : written != 0 ? written : committed, c.expected);
    // Read after the AtomicFile has been destroyed: removing the temporary file must not replace
    // the error that the caller will ask for.
    EXPECT_EQ(Platform::GetLastError(), c.expected);
    EXPECT_EQ(KeloTest::ReadFile(Target()), "old content");
    EXPECT_EQ(KeloTest::FileMode(Target()), 0640u);
    EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), std::vector<std::string>{"target.txt"});
  }
}

// A copy takes the target's place whole, or leaves it as it was and nothing beside it.
TEST_F(AtomicFileTest, ACopyReplacesTheTargetWholeOrNotAtAll) {
  struct Case {
    const char* name;
    const char* source;  // null: no such file
    AtomicFile::SystemCalls calls;
    ErrorCode expected;
    const char* content;  // the target's content afterwards
  };
  // The rows below hold pointers into this string, so it has to outlive them.
  const std::string large(200'000, 'c');
  const Case cases[] = {
      {"a copy of several blocks", large.c_str(), {}, Platform::Error::Success, large.c_str()},
      {"an empty file", "", {}, Platform::Error::Success, ""},
      {"no source", nullptr, {}, Platform::Error::FileNotFound, "old content"},
      {"the rename fails",
       "new",
       {.rename = [](const char*, const char*) { return FailWith(ENOSPC); }},
       Platform::Error::DiskFull,
       "old content"},
  };
  const fs::path source = folder_ / "D\u043E\u043A\u0443\u043C\u0435\u043D\u0442.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTarget();
    // A source left by the previous row would let the "no source" row succeed.
    fs::remove(source);
    if (c.source) KeloTest::WriteFile(source, c.source);
    {
      AtomicFile::SystemCallsOverride override(c.calls);
      EXPECT_EQ(Platform::CopyFileOver(source, Target()), c.expected);
    }
    EXPECT_EQ(KeloTest::ReadFile(Target()), c.content);
    std::vector<std::string> expected{"target.txt"};
    // The expected names are in byte order: the source starts with a Latin "D", 0x44, ahead of the
    // "t" of target.txt, 0x74.
    if (c.source) expected.insert(expected.begin(), source.filename().string());
    EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), expected);
  }
}

// Whatever unwinds the writer, the temporary file goes and the target stays.
TEST_F(AtomicFileTest, AnyExceptionOrAbandonmentRemovesTheTemporaryFile) {
  struct Case {
    const char* name;
    std::function<void()> fail;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }},
      {"logic error", [] { throw std::logic_error("seam"); }},
      {"runtime error", [] { throw std::runtime_error("cipher"); }},
      {"not an exception class", [] { throw 42; }},
      {"dropped without Commit", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTarget();
    try {
      // Declared inside the try block so that its destructor has run before the checks below,
      // whether fail threw or just returned. Commit is not reached in any row, and the bare catch
      // takes the thrown int as well.
      AtomicFile file;
      ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
      ASSERT_EQ(file.Write("half", 4), Platform::Error::Success);
      c.fail();
    } catch (...) {}
    EXPECT_EQ(KeloTest::ReadFile(Target()), "old content");
    EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), std::vector<std::string>{"target.txt"});
  }
}

TEST_F(AtomicFileTest, TargetsThatCannotBeReplacedAreRefusedBeforeAnythingIsWritten) {
  // A folder holds the target's name here, and a file cannot be renamed over a folder.
  fs::create_directory(Target());
  AtomicFile file;
  EXPECT_EQ(file.Create(Target()), Platform::Error::AccessDenied);
  EXPECT_EQ(file.Create(folder_ / "missing" / "x.txt"), Platform::Error::FileNotFound);
  EXPECT_EQ(file.Create(""), Platform::Error::InvalidParameter);
  // One object went through all three refusals and must still be closed, which is why Commit then
  // reports an invalid handle instead of renaming anything.
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Commit(), Platform::Error::InvalidHandle);
  EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), std::vector<std::string>{"target.txt"});
}

// A real folder without write permission beside one with it. The superuser writes anywhere, so a
// test run as the superuser makes its calls as "nobody".
TEST_F(AtomicFileTest, ReadOnlyFolderCannotTakeTheFile) {
  // Others need the search bit on the scratch folder to reach the two folders inside it once the
  // test runs as another user.
  fs::permissions(folder_.Path(), static_cast<fs::perms>(0711));
  const fs::path locked = folder_ / "locked";
  const fs::path open = folder_ / "open";
  for (const fs::path& folder : {locked, open}) {
    fs::create_directory(folder);
    KeloTest::WriteFile(folder / "x.txt", "old");
  }
  fs::permissions(locked, static_cast<fs::perms>(0555));
  fs::permissions(open, static_cast<fs::perms>(0777));
  AtomicFile refused, accepted;
  ErrorCode lockedResult = 0, openResult = 0;
  const bool superuser = ::geteuid() == 0;
  if (superuser) {
    // Only the effective user changes, so the switch back to 0 stays possible. The results are
    // kept in variables and checked after that switch, because a failed assertion in between would
    // leave the rest of the run as "nobody".
    ASSERT_EQ(::seteuid(65534), 0);
  }
  lockedResult = refused.Create(locked / "x.txt");
  openResult = accepted.Create(open / "x.txt");
  // Discarded while still the user who created it, so the temporary file is gone before the folder
  // is listed and x.txt keeps its old content.
  accepted.Discard();
  if (superuser) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_EQ(lockedResult, Platform::Error::AccessDenied);
  EXPECT_EQ(openResult, Platform::Error::Success) << "the same caller may write where the folder allows it";
  for (const fs::path& folder : {locked, open}) {
    EXPECT_EQ(KeloTest::FolderEntries(folder), std::vector<std::string>{"x.txt"});
    EXPECT_EQ(KeloTest::ReadFile(folder / "x.txt"), "old");
  }
  // An ordinary user cannot delete x.txt from a folder without write permission, so it is given
  // back for the clean-up.
  fs::permissions(locked, fs::perms::owner_all);
}

// A writer killed mid-save leaves its temporary file; the next save into that folder removes it,
// and leaves a live writer's file and every other name alone.
TEST_F(AtomicFileTest, TemporaryFilesOfKilledWritersAreRemovedByTheNextSave) {
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  // The child sends the path of its temporary file through the pipe and then kills itself with
  // SIGKILL, so no destructor runs and the file stays behind.
  if (writer == 0) {
    AtomicFile file;
    if (file.Create(Target()) == Platform::Error::Success) {
      const std::string path = file.TemporaryPath().string();
      if (::write(channel[1], path.data(), path.size()) < 0) ::_exit(2);
    }
    ::close(channel[1]);
    ::kill(::getpid(), SIGKILL);
  }
  ::close(channel[1]);
  std::string left;
  char buffer[512];
  // read reports the end only when every write end is closed. The parent therefore closes its own
  // copy first; with it open this loop would wait forever.
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    left.append(buffer, static_cast<std::size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  // An exit with status 2 means that the path could not be sent, and the rest of the test would
  // then have nothing to look for.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_TRUE(fs::exists(left)) << left;
  // A file just made may not be locked yet: only one past the grace counts as left behind.
  const fs::path young = folder_ / ".young.0123456789abcdef.tmp";
  KeloTest::WriteFile(young, "being made");
  // Two minutes back puts this file past the grace period, while the young one keeps its fresh
  // time and must survive.
  fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(2));

  AtomicFile live;
  ASSERT_EQ(live.Create(folder_ / "other.txt"), Platform::Error::Success);
  // Each name misses the shape of the young file's name in one way: no digits, no leading dot,
  // capital digits, 15 digits instead of 16, or something after ".tmp". They are backdated below
  // so that their age is not what spares them.
  const std::vector<std::string> kept = {".notes.tmp", "a.0123456789abcdef.tmp", ".a.0123456789ABCDEF.tmp",
                                         ".a.0123456789abcde.tmp", ".a.0123456789abcdef.tmp.old"};
  for (const std::string& name : kept) {
    KeloTest::WriteFile(folder_ / name, "not ours");
    fs::last_write_time(folder_ / name, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  fs::create_directory(folder_ / ".d.0123456789abcdef.tmp");

  AtomicFile next;
  ASSERT_EQ(next.Create(Target()), Platform::Error::Success);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(live.TemporaryPath()));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder_ / ".d.0123456789abcdef.tmp"));
  ASSERT_EQ(next.Write("new", 3), Platform::Error::Success);
  EXPECT_EQ(next.Commit(), Platform::Error::Success);
  // The writer that was open during the other save must still be able to finish its own.
  ASSERT_EQ(live.Write("live", 4), Platform::Error::Success);
  EXPECT_EQ(live.Commit(), Platform::Error::Success);
  EXPECT_EQ(KeloTest::ReadFile(Target()), "new");
  EXPECT_EQ(KeloTest::ReadFile(folder_ / "other.txt"), "live");
}

TEST_F(AtomicFileTest, FolderIsSyncedAfterTheRenameAndItsFailureUndoesNothing) {
  MakeTarget();
  std::vector<std::string> order;
  AtomicFile::SystemCalls calls;
  calls.sync = [&order](int descriptor) {
    order.push_back(IsFolder(descriptor) ? "sync folder" : "sync file");
    // Only the folder's sync fails, so the file's data is really flushed and Commit gets as far as
    // the rename.
    return IsFolder(descriptor) ? FailWith(EINVAL) : ::fsync(descriptor);
  };
  calls.rename = [&order](const char* from, const char* to) {
    order.push_back("rename");
    return ::rename(from, to);
  };
  AtomicFile::SystemCallsOverride override(calls);
  AtomicFile file;
  ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
  ASSERT_EQ(file.Write("new", 3), Platform::Error::Success);
  EXPECT_EQ(file.Commit(), Platform::Error::Success);
  // The data is flushed before the rename so that the target's name never points at content not
  // yet on disk; the folder's sync then makes the rename itself last. When that last step fails
  // the new file is already in place, so Commit still reports success.
  EXPECT_EQ(order, (std::vector<std::string>{"sync file", "rename", "sync folder"}));
  EXPECT_EQ(KeloTest::ReadFile(Target()), "new");
}

TEST_F(AtomicFileTest, ACommitWithoutTheDiskSyncStillReplacesTheTargetWhole) {
  MakeTarget();
  std::vector<std::string> order;
  AtomicFile::SystemCalls calls;
  // The comma operator notes the call and then returns the result of the real one.
  calls.sync = [&order](int descriptor) { return order.push_back("sync"), ::fsync(descriptor); };
  calls.rename = [&order](const char* from, const char* to) { return order.push_back("rename"), ::rename(from, to); };
  AtomicFile::SystemCallsOverride override(calls);
  AtomicFile file;
  ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
  ASSERT_EQ(file.Write("new", 3), Platform::Error::Success);
  EXPECT_EQ(file.Commit(AtomicFile::Durability::kRenamedOnly), Platform::Error::Success);
  // Neither the file nor the folder is synced in this mode. The rename still swaps old for new in
  // one step, but the new content may not survive a power loss.
  EXPECT_EQ(order, std::vector<std::string>{"rename"});
  EXPECT_EQ(KeloTest::ReadFile(Target()), "new");
  EXPECT_EQ(KeloTest::FolderEntries(Target().parent_path()), std::vector<std::string>{Target().filename().string()});
}

TEST_F(AtomicFileTest, OverridesNestAndRestoreTheSystemCalls) {
  int outer = 0, inner = 0;
  {
    AtomicFile::SystemCallsOverride first({.sync = [&outer](int d) { return ++outer, ::fsync(d); }});
    {
      // The inner override hides the outer one instead of adding to it, so this block's commit
      // raises only the inner count.
      AtomicFile::SystemCallsOverride second({.sync = [&inner](int d) { return ++inner, ::fsync(d); }});
      AtomicFile file;
      ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
      ASSERT_EQ(file.Commit(), Platform::Error::Success);
    }
    AtomicFile file;
    ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
    ASSERT_EQ(file.Commit(), Platform::Error::Success);
  }
  // Both overrides are gone, so this commit must reach neither counter; a stub still in place
  // would bring its count to 4.
  AtomicFile file;
  ASSERT_EQ(file.Create(Target()), Platform::Error::Success);
  ASSERT_EQ(file.Commit(), Platform::Error::Success);
  // File and folder once each per commit.
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(outer, 2);
}

TEST_F(AtomicFileTest, RenameFileMovesAndReplaces) {
  MakeTarget();
  KeloTest::WriteFile(folder_ / "other.txt", "other");
  EXPECT_EQ(Platform::RenameFile(folder_ / "other.txt", Target()), Platform::Error::Success);
  EXPECT_EQ(KeloTest::ReadFile(Target()), "other");
  // The second attempt finds no source, which shows that the first one moved the file and did not
  // copy it.
  EXPECT_EQ(Platform::RenameFile(folder_ / "other.txt", Target()), Platform::Error::FileNotFound);
  // This override lasts to the end of the test. A read-only file system is reported as
  // AccessDenied, and the target keeps its name.
  AtomicFile::SystemCallsOverride failing({.rename = [](const char*, const char*) { return FailWith(EROFS); }});
  EXPECT_EQ(Platform::RenameFile(Target(), folder_ / "moved.txt"), Platform::Error::AccessDenied);
  EXPECT_EQ(KeloTest::FolderEntries(folder_.Path()), std::vector<std::string>{"target.txt"});
}

}  // namespace
}  // namespace atomic_file_test
