/*
 * Checks the holding of files by FileLocker and the functions that tell whether a file or folder
 * is free, locked or missing. The holder is either a locker in the test itself or a LockHolder
 * standing for a second process. The use tests are then asked about the same path, and the content
 * is read back to show that asking changed nothing. Permission cases run unprivileged, and the
 * last test covers links and folder listing.
 */
#include "common/files/file_locker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/files/file_tests.h"
#include "common/tests/files/lock_holder.h"
#include "common/tests/files/unprivileged.h"
#include "common/text_conversion.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace file_locker_test {
namespace {

namespace fs = std::filesystem;
using Common::FileUseState::Free;
using Common::FileUseState::Locked;
using Common::FileUseState::Missing;

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

TEST(FileLocker, LockTwiceUnlockAndMissing) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "a.pdf", "%PDF");
  Common::FileLocker locker;
  EXPECT_TRUE(locker.Lock(W(folder / "a.pdf")));
  // Locking a held path again succeeds but is not counted: below, one Unlock is enough and the
  // next one fails.
  EXPECT_TRUE(locker.Lock(W(folder / "a.pdf")));
  EXPECT_FALSE(locker.Lock(W(folder / "missing.pdf")));
  EXPECT_FALSE(locker.Unlock(W(folder / "missing.pdf")));
  // Two spellings of one file are two keys.
  EXPECT_TRUE(locker.Lock(W(folder / "." / "a.pdf")));
  // Releases only the hold under this spelling; the one under the plain path is still there for
  // the next line.
  EXPECT_TRUE(locker.Unlock(W(folder / "." / "a.pdf")));
  EXPECT_TRUE(locker.Unlock(W(folder / "a.pdf")));
  EXPECT_FALSE(locker.Unlock(W(folder / "a.pdf")));
}

TEST(FileLocker, HeldFileIsInUseUntilReleased) {
  KeloTest::ScratchFolder folder;
  const fs::path file = folder / "doc.pdf";
  KeloTest::WriteFile(file, "content");
  {
    Common::FileLocker locker;
    ASSERT_TRUE(locker.Lock(W(file)));
    // Others may still write (shared), but nobody may have it alone.
    EXPECT_FALSE(Common::IsFileWriteLocked(W(file)));
    // Holder and asker are the same process here, so a hold has to show within its own process
    // too.
    EXPECT_EQ(Common::GetFileUseState(W(file)), Locked);
    EXPECT_EQ(KeloTest::ReadFile(file), "content");
    ASSERT_TRUE(locker.Unlock(W(file)));
    EXPECT_EQ(Common::GetFileUseState(W(file)), Free);
    // Held once more, so that the destructor has something to release at the end of the block.
    ASSERT_TRUE(locker.Lock(W(file)));
  }
  // The destructor lets go of every file.
  EXPECT_EQ(Common::GetFileUseState(W(file)), Free);
}

TEST(FileLocker, LockForWritingCreatesAnEmptyHeldFile) {
  KeloTest::ScratchFolder folder;
  const fs::path file = folder / "lock.lck";
  Common::FileLocker locker;
  ASSERT_TRUE(locker.LockForWriting(W(file)));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(Common::GetFileUseState(W(file)), Locked);
  // The file is created, but a missing parent folder is not.
  EXPECT_FALSE(locker.LockForWriting(W(folder / "no-folder" / "x.lck")));
}

TEST(FileLocker, OtherProcessExclusiveLockRefusesTheHold) {
  KeloTest::ScratchFolder folder;
  const fs::path file = folder / "busy.pdf";
  KeloTest::WriteFile(file, "kept");
  CommonTest::LockHolder holder(file, true);
  ASSERT_TRUE(holder.Held());
  Common::FileLocker locker;
  EXPECT_FALSE(locker.Lock(W(file)));
  // Not emptied under its holder.
  EXPECT_FALSE(locker.LockForWriting(W(file)));
  // LockForWriting may empty a file only once it has the lock; doing so earlier would have
  // destroyed this content.
  EXPECT_EQ(KeloTest::ReadFile(file), "kept");
  holder.Release();
  // The refusals left nothing behind in the locker: the same object gets the file once the other
  // holder is gone.
  EXPECT_TRUE(locker.Lock(W(file)));
}

// The tests of use against a second process, by the kind of lock it holds.
TEST(FileTests, UseStateAgainstAnotherProcess) {
  struct Case {
    const char* name;
    bool hold;
    bool exclusive;
    bool writeLocked;
    int useState;
  };
  // The shared hold tells the two questions apart: others may still write, so the file is not
  // write-locked, yet it is in use and counts as Locked.
  const Case cases[] = {
      {"nobody holds it", false, false, false, Free},
      {"shared hold", true, false, false, Locked},
      {"exclusive hold", true, true, true, Locked},
  };
  KeloTest::ScratchFolder folder;
  const fs::path file = folder / "doc.pdf";
  KeloTest::WriteFile(file, "0123456789");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew in each round, so a hold ends before the next case begins.
    std::optional<CommonTest::LockHolder> holder;
    if (c.hold) {
      holder.emplace(file, c.exclusive);
      ASSERT_TRUE(holder->Held());
    }
    EXPECT_EQ(Common::IsFileWriteLocked(W(file)), c.writeLocked);
    EXPECT_EQ(Common::GetFileUseState(W(file)), c.useState);
    // The tests never change the file.
    EXPECT_EQ(KeloTest::ReadFile(file), "0123456789");
  }
}

TEST(FileTests, MissingPathsAndReadOnlyFiles) {
  KeloTest::ScratchFolder folder;
  // A missing file is not write-locked; only the use state tells it apart from a free one.
  EXPECT_FALSE(Common::IsFileWriteLocked(W(folder / "missing")));
  EXPECT_EQ(Common::GetFileUseState(W(folder / "missing")), Missing);
  EXPECT_EQ(Common::GetFolderWriteState(W(folder / "missing")), Missing);

  const fs::path file = folder / "read-only.pdf";
  KeloTest::WriteFile(file, "x");
  fs::create_directory(folder / "closed");
  // The scratch folder must let others in, or the unprivileged checks would fail on the way to the
  // files instead of on the files themselves.
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder / "closed",
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root may write despite these permissions, so the checks run without privileges. Nobody holds
  // the file: lacking the right to write is enough for Locked. The closed folder must also stay
  // empty after the question.
  EXPECT_TRUE(CommonTest::RunUnprivileged([&] {
    return Common::IsFileWriteLocked(W(file)) && Common::GetFileUseState(W(file)) == Locked &&
           Common::GetFolderWriteState(W(folder / "closed")) == Locked && fs::is_empty(folder / "closed");
  }));
  // Gives the owner the right to write again, which removing anything inside the folder would
  // need.
  fs::permissions(folder / "closed", fs::perms::owner_all);
}

TEST(FileTests, FolderWriteStateLeavesNothingBehind) {
  KeloTest::ScratchFolder folder;
  EXPECT_EQ(Common::GetFolderWriteState(W(folder.Path())), Free);
  // The question may not leave a trace, whatever was tried in the folder to answer it.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  // A file where a folder is expected cannot take a sub-folder.
  KeloTest::WriteFile(folder / "plain", "");
  EXPECT_EQ(Common::GetFolderWriteState(W(folder / "plain")), Locked);
}

TEST(FileTests, ReparsePointsAndListing) {
  KeloTest::ScratchFolder folder;
  fs::create_directory(folder / "real");
  KeloTest::WriteFile(folder / "real" / "a.pdf", "");
  fs::create_directory_symlink(folder / "real", folder / "link");
  // Its target does not exist, so the test for links has to look at the link itself and not follow
  // it.
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  EXPECT_FALSE(Common::IsReparsePoint(W(folder / "real")));
  EXPECT_TRUE(Common::IsReparsePoint(W(folder / "link")));
  EXPECT_TRUE(Common::IsReparsePoint(W(folder / "dangling")));
  // A missing path is an error here, unlike in the use tests, which answer with a value.
  EXPECT_THROW(Common::IsReparsePoint(W(folder / "missing")), std::runtime_error);

  // The entry present beforehand shows that ListFolder appends to the list instead of replacing
  // it.
  std::vector<std::wstring> paths{L"kept"};
  Common::ListFolder(W(folder.Path()), paths);
  // Sorting starts behind "kept", as the order of a folder's entries is not fixed.
  std::sort(paths.begin() + 1, paths.end());
  // Only direct entries are listed: "a.pdf" inside "real" does not appear, and links are not
  // followed.
  EXPECT_EQ(paths,
            (std::vector<std::wstring>{L"kept", W(folder / "dangling"), W(folder / "link"), W(folder / "real")}));
  Common::ListFolder(W(folder / "real" / "a.pdf"), paths);
  Common::ListFolder(W(folder / "missing"), paths);
  // Listing a plain file or a missing path adds nothing and does not throw, so "kept" and the
  // three entries remain.
  EXPECT_EQ(paths.size(), 4u);
}

}  // namespace
}  // namespace file_locker_test
