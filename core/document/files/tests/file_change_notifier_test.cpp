/*
 * Checks that changes to watched files are found and handed to a callback until it accepts them. A
 * notifier has two ways to notice a change: its own thread, woken by events in one folder, and
 * CheckChanges, called directly. The tests of the comparison rules give the thread an empty folder
 * and use CheckChanges alone, which makes their results independent of timing. Callbacks refer to
 * objects of the test, so these are declared before the notifier and outlive it.
 */
#include "core/document/files/file_change_notifier.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace file_change_notifier_test {
namespace {

namespace fs = std::filesystem;

// Records what the notifier hands over; answers as told.
struct Recorder {
  // Guards files and notifications, which the notifier's thread writes while the test waits or
  // reads.
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::pair<fs::path, std::wstring>> files;
  int notifications = 0;
  // The answer of the file callback: true takes the change over, false leaves it to be offered
  // again.
  bool accept = true;

  FileChangeNotifier::FileCallback OnFile() {
    return [this](const fs::path& path, const std::wstring& name) {
      std::lock_guard guard(lock);
      files.emplace_back(path, name);
      return accept;
    };
  }
  FileChangeNotifier::NotifyCallback OnNotify() {
    return [this] {
      std::lock_guard guard(lock);
      ++notifications;
      changed.notify_all();
    };
  }
  // Bounded: a watcher that never reports fails the test instead of hanging it.
  bool WaitForNotifications(int count) {
    std::unique_lock guard(lock);
    // Counts at least the wanted number, so notifications that came before the wait or beyond the
    // count still satisfy it.
    return changed.wait_for(guard, std::chrono::seconds(20), [&] { return notifications >= count; });
  }
};

// A folder of its own for the notifier, so that the test's writes beside it never wake its thread
// and every check runs on the test's thread.
fs::path QuietFolder(const KeloTest::ScratchFolder& scratch) {
  fs::create_directory(scratch / "quiet");
  return scratch / "quiet";
}

void SetModified(const fs::path& path, long seconds, long nanoseconds) {
  // The first entry is the access time, the second the modification time. A failed assertion ends
  // only this helper, not the test that called it.
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileChangeNotifierTest, AWriteInTheFolderIsReportedByTheThread) {
  KeloTest::ScratchFolder scratch;
  KeloTest::WriteFile(scratch / "a.txt", "one");
  Recorder recorder;
  FileChangeNotifier notifier(scratch.Path(), recorder.OnNotify(), recorder.OnFile());
  // Watch records the file as it is now, so it must come before the write that is to be noticed.
  notifier.Watch(scratch / "a.txt", L"attachment");
  KeloTest::WriteFile(scratch / "a.txt", "two, longer");
  ASSERT_TRUE(recorder.WaitForNotifications(1));
  // The thread is still running at this point, so the list is read under the lock.
  std::lock_guard guard(recorder.lock);
  ASSERT_EQ(recorder.files.size(), 1u);
  EXPECT_EQ(recorder.files[0].first, scratch / "a.txt");
  EXPECT_EQ(recorder.files[0].second, L"attachment");
}

TEST(FileChangeNotifierTest, ChecksCompareFullResolutionTimesSizesAndIdentity) {
  KeloTest::ScratchFolder scratch;
  const fs::path file = scratch / "a.txt";
  KeloTest::WriteFile(file, "abc");
  // A fixed starting time, 100 ns past a full second, lets the first steps change nothing but the
  // nanoseconds.
  SetModified(file, 1'700'000'000, 100);
  Recorder recorder;
  FileChangeNotifier notifier(QuietFolder(scratch), {}, recorder.OnFile());
  notifier.Watch(file, L"n");

  struct Step {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(const fs::path& file);
    bool reported;
  };
  // The steps build on each other: each is compared with the state the one before it left. The
  // time goes from 100 to 200 ns, then the size from 3 to 4 bytes, then only the file's identity
  // changes. A deletion isn't reported, but the file's return is.
  const Step steps[] = {
      {"nothing changed", [](const fs::path&) {}, false},
      {"same second, other nanoseconds", [](const fs::path& f) { SetModified(f, 1'700'000'000, 200); }, true},
      {"same time, other size",
       [](const fs::path& f) {
         KeloTest::WriteFile(f, "abcd");
         // Writing moved the modification time, so it is set back and the size remains the only
         // difference.
         SetModified(f, 1'700'000'000, 200);
       },
       true},
      {"same time and size, saved anew by rename",
       [](const fs::path& f) {
         KeloTest::WriteFile(f.parent_path() / "new", "wxyz");
         SetModified(f.parent_path() / "new", 1'700'000'000, 200);
         // The rename puts another file of 4 bytes with the same time under the old name, so
         // neither time nor size gives it away.
         fs::rename(f.parent_path() / "new", f);
       },
       true},
      {"deleted", [](const fs::path& f) { fs::remove(f); }, false},
      {"back again", [](const fs::path& f) { KeloTest::WriteFile(f, "back"); }, true},
  };
  for (const Step& step : steps) {
    step.change(file);
    EXPECT_EQ(notifier.CheckChanges(), step.reported) << step.name;
  }
}

TEST(FileChangeNotifierTest, ARefusedOrFailedChangeIsOfferedAgain) {
  KeloTest::ScratchFolder scratch;
  KeloTest::WriteFile(scratch / "a.txt", "one");
  int calls = 0;
  bool raise = true;
  // The first call throws, the second returns false as 2 >= 3 does not hold, the third accepts.
  // The fourth check makes no call, so the count stays at 3. The new state is therefore recorded
  // only on acceptance, and an exception doesn't leave CheckChanges.
  FileChangeNotifier notifier(QuietFolder(scratch), {}, [&](const fs::path&, const std::wstring&) {
    ++calls;
    if (raise) throw std::runtime_error("cannot read");
    return calls >= 3;
  });
  notifier.Watch(scratch / "a.txt", L"n");
  KeloTest::WriteFile(scratch / "a.txt", "two!");
  EXPECT_FALSE(notifier.CheckChanges());  // raised
  raise = false;
  EXPECT_FALSE(notifier.CheckChanges());  // refused
  EXPECT_TRUE(notifier.CheckChanges());  // taken over
  EXPECT_FALSE(notifier.CheckChanges());  // recorded
  EXPECT_EQ(calls, 3);
}

TEST(FileChangeNotifierTest, WatchKeepsTheFirstEntryAndUnwatchEndsIt) {
  KeloTest::ScratchFolder scratch;
  Recorder recorder;
  FileChangeNotifier notifier(QuietFolder(scratch), {}, recorder.OnFile());
  // Watched before it exists: its first appearance is a change.
  notifier.Watch(scratch / "a.txt", L"first");
  KeloTest::WriteFile(scratch / "a.txt", "x");
  // The second Watch must change neither the name nor the recorded state. Had it recorded the file
  // again, the write just before would no longer count as a change.
  notifier.Watch(scratch / "a.txt", L"second");
  EXPECT_TRUE(notifier.CheckChanges());
  ASSERT_EQ(recorder.files.size(), 1u);
  EXPECT_EQ(recorder.files[0].second, L"first");

  notifier.Unwatch(scratch / "a.txt");
  EXPECT_FALSE(notifier.IsWatched(scratch / "a.txt"));
  KeloTest::WriteFile(scratch / "a.txt", "changed");
  EXPECT_FALSE(notifier.CheckChanges());
}

// Both callbacks may be empty. The first notifier's thread has no event to wake it, so the end of
// its scope must stop it, or the test would hang.
TEST(FileChangeNotifierTest, DestroyingStopsAWaitingThreadAndAFolderThatCannotBeWatchedRaises) {
  KeloTest::ScratchFolder scratch;
  { FileChangeNotifier notifier(scratch.Path(), {}, {}); }
  try {
    // The error comes from the constructor, in the caller's thread.
    FileChangeNotifier notifier(scratch / "missing", {}, {});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Create directory change notification failed");
  }
}

}  // namespace
}  // namespace file_change_notifier_test
}  // namespace Core
