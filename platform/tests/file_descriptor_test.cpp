#include "platform/file_descriptor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <string>

#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace file_descriptor_test {
namespace {

namespace fs = std::filesystem;
using Kind = Platform::FileDescriptor::OpenKind;

TEST(FileDescriptorTest, PositionalWritesReadsAndLength) {
  KeloTest::ScratchFolder folder;
  Platform::FileDescriptor file;
  std::error_code why;
  ASSERT_TRUE(file.Open(folder / "a.bin", Kind::CreateNew, true, why)) << why.message();
  EXPECT_EQ(fs::status(folder / "a.bin").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  std::size_t count = 0;
  ASSERT_TRUE(file.WriteAt("world", 5, 6, count));
  ASSERT_TRUE(file.WriteAt("hello ", 6, 0, count));
  EXPECT_EQ(file.Size(), 11u);
  char buffer[32] = {};
  ASSERT_TRUE(file.ReadAt(buffer, sizeof buffer, 0, count));
  EXPECT_EQ(std::string(buffer, count), "hello world");  // short only at the end of the file
  ASSERT_TRUE(file.Truncate(5));
  ASSERT_TRUE(file.Sync());
  file.Close();
  EXPECT_EQ(KeloTest::ReadFile(folder / "a.bin"), "hello");

  // A duplicate keeps the access mode of the descriptor it copies.
  const int readOnly = ::open((folder / "a.bin").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  ASSERT_TRUE(file.Duplicate(readOnly));
  ::close(readOnly);
  ASSERT_TRUE(file.ReadAt(buffer, 5, 0, count));
  EXPECT_EQ(std::string(buffer, count), "hello");
  EXPECT_FALSE(file.WriteAt("x", 1, 0, count));
}

TEST(FileDescriptorTest, WhatEachKindRefuses) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "file", "data");
  fs::create_directory(folder / "folder");
  fs::create_symlink(folder / "file", folder / "link");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

  struct Case {
    const char* name;
    Kind kind;
    bool opens;
  };
  const Case cases[] = {
      {"file", Kind::ReadOnly, true},       {"missing", Kind::ReadOnly, false}, {"folder", Kind::ReadOnly, false},
      {"link", Kind::ReadOnly, true},       {"file", Kind::CreateNew, false},   {"link", Kind::CreateNew, false},
      {"file", Kind::ReadRegular, true},    {"link", Kind::ReadRegular, false}, {"pipe", Kind::ReadRegular, false},
      {"folder", Kind::ReadRegular, false}, {"missing", Kind::ReadWrite, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(static_cast<int>(c.kind)));
    Platform::FileDescriptor file;
    std::error_code why;
    EXPECT_EQ(file.Open(folder / c.name, c.kind, true, why), c.opens);  // a pipe never blocks the open
    EXPECT_EQ(file.IsOpen(), c.opens);
    EXPECT_EQ(static_cast<bool>(why), !c.opens);
  }
  std::size_t count = 0;
  char byte = 0;
  Platform::FileDescriptor closed;
  EXPECT_FALSE(closed.ReadAt(&byte, 1, 0, count));
  EXPECT_FALSE(closed.Sync());
  EXPECT_EQ(closed.Size(), 0u);
}

}  // namespace
}  // namespace file_descriptor_test
