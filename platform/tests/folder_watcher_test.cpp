#include "platform/folder_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "testing/scratch_folder.h"

namespace folder_watcher_test {
namespace {

namespace fs = std::filesystem;
using Result = Platform::FolderWatcher::WaitResult;
// A bound on every wait, so a broken watcher fails the test instead of hanging it.
constexpr auto kBound = std::chrono::seconds(20);

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

TEST(FolderWatcherTest, WakesForFilesWrittenOrRenamedIntoTheFolder) {
  struct Case {
    const char* name;
    void (*change)(const fs::path& folder);
  };
  const Case cases[] = {
      {"written and closed", [](const fs::path& folder) { WriteText(folder / "a.txt", "x"); }},
      {"saved beside and renamed over",
       [](const fs::path& folder) {
         WriteText(folder.parent_path() / "outside.tmp", "y");
         fs::rename(folder.parent_path() / "outside.tmp", folder / "a.txt");
       }},
  };
  for (const Case& c : cases) {
    KeloTest::ScratchFolder scratch;
    fs::create_directory(scratch / "watched");
    Platform::FolderWatcher watcher;
    ASSERT_EQ(watcher.Open(scratch / "watched"), Platform::Error::Success) << c.name;
    auto waited = std::async(std::launch::async, [&] { return watcher.Wait(); });
    c.change(scratch / "watched");
    ASSERT_EQ(waited.wait_for(kBound), std::future_status::ready) << c.name;
    EXPECT_EQ(waited.get(), Result::Changed) << c.name;
    watcher.Stop();
  }
}

TEST(FolderWatcherTest, StopWakesAWaitingThreadAndEveryLaterWait) {
  KeloTest::ScratchFolder scratch;
  Platform::FolderWatcher watcher;
  ASSERT_EQ(watcher.Open(scratch.Path()), Platform::Error::Success);
  auto waited = std::async(std::launch::async, [&] { return watcher.Wait(); });
  watcher.Stop();
  ASSERT_EQ(waited.wait_for(kBound), std::future_status::ready);
  EXPECT_EQ(waited.get(), Result::Stopped);
  // A write after the stop does not turn the answer back.
  WriteText(scratch / "late.txt", "z");
  EXPECT_EQ(watcher.Wait(), Result::Stopped);
}

TEST(FolderWatcherTest, ABurstOfWritesIsTakenInOneWake) {
  KeloTest::ScratchFolder scratch;
  Platform::FolderWatcher watcher;
  ASSERT_EQ(watcher.Open(scratch.Path()), Platform::Error::Success);
  for (int i = 0; i < 50; ++i) WriteText(scratch / ("f" + std::to_string(i)), "x");
  EXPECT_EQ(watcher.Wait(), Result::Changed);
  // Everything waiting was taken: the next wait blocks until Stop.
  auto waited = std::async(std::launch::async, [&] { return watcher.Wait(); });
  EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  watcher.Stop();
  ASSERT_EQ(waited.wait_for(kBound), std::future_status::ready);
  EXPECT_EQ(waited.get(), Result::Stopped);
}

TEST(FolderWatcherTest, OpenFailsForWhatIsNoFolder) {
  KeloTest::ScratchFolder scratch;
  WriteText(scratch / "file", "x");
  const fs::path paths[] = {scratch / "missing", scratch / "file"};
  for (const fs::path& path : paths) {
    Platform::FolderWatcher watcher;
    EXPECT_NE(watcher.Open(path), Platform::Error::Success) << path;
    EXPECT_FALSE(watcher.IsOpen());
    // Not open: a wait does not block.
    EXPECT_EQ(watcher.Wait(), Result::Stopped);
  }
}

}  // namespace
}  // namespace folder_watcher_test
