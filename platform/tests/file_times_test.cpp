#include "platform/file_times.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/scratch_folder.h"

namespace file_times_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Sets the last-write time to the second and nanosecond given.
void SetModified(const fs::path& path, long seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileTimesTest, ReadsSizeAndFullResolutionTimes) {
  KeloTest::ScratchFolder scratch;
  const fs::path file = scratch / "a.bin";
  WriteText(file, "hello world");
  SetModified(file, 1'700'000'000, 123'456'789);
  Platform::FileTimes times;
  ASSERT_EQ(Platform::ReadFileTimes(file, times), Platform::Error::Success);
  EXPECT_EQ(times.size, 11u);
  EXPECT_EQ(times.modified.time_since_epoch(), 1'700'000'000s + 123'456'789ns);
  // Without a creation time the last-write time stands in for it.
  if (!times.hasCreationTime) {
    EXPECT_EQ(times.created, times.modified);
  }
  EXPECT_NE(times.inode, 0u);
}

TEST(FileTimesTest, ChangesWithinOneSecondAreToldApart) {
  KeloTest::ScratchFolder scratch;
  const fs::path file = scratch / "a.bin";
  WriteText(file, "abc");
  SetModified(file, 1'700'000'000, 100);
  Platform::FileTimes before;
  ASSERT_EQ(Platform::ReadFileTimes(file, before), Platform::Error::Success);
  SetModified(file, 1'700'000'000, 200);
  Platform::FileTimes after;
  ASSERT_EQ(Platform::ReadFileTimes(file, after), Platform::Error::Success);
  EXPECT_FALSE(before.SameContentStamp(after));

  // Same time and size, but a new file renamed over the name.
  WriteText(scratch / "b.bin", "xyz");
  SetModified(scratch / "b.bin", 1'700'000'000, 200);
  fs::rename(scratch / "b.bin", file);
  Platform::FileTimes replaced;
  ASSERT_EQ(Platform::ReadFileTimes(file, replaced), Platform::Error::Success);
  EXPECT_FALSE(after.SameContentStamp(replaced));
}

TEST(FileTimesTest, RefusesWhatIsNoRegularFile) {
  KeloTest::ScratchFolder scratch;
  struct Case {
    const char* name;
    fs::path path;
    Platform::ErrorCode expected;
  };
  fs::create_directory(scratch / "folder");
  const Case cases[] = {
      {"missing file", scratch / "missing", Platform::Error::FileNotFound},
      {"missing folder on the way", scratch / "nowhere" / "x", Platform::Error::FileNotFound},
      {"folder", scratch / "folder", Platform::Error::AccessDenied},
  };
  for (const Case& c : cases) {
    Platform::FileTimes times;
    times.size = 77;
    EXPECT_EQ(Platform::ReadFileTimes(c.path, times), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace file_times_test
