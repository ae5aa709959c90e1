#include "core/objects/base/file_handle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "platform/error_code.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace file_handle_test {
namespace {

using namespace Core;
using KeloTest::PatternBytes;
using KeloTest::ReadFile;
using KeloTest::WriteFile;
namespace fs = std::filesystem;

ino_t Inode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_ino;
}

TEST(FileHandleTest, OpenCreateAndTransfer) {
  KeloTest::ScratchFolder folder;
  FileHandle file;
  EXPECT_FALSE(file.Open(folder / "missing.bin", true));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(fs::exists(folder / "missing.bin"));
  EXPECT_FALSE(file.Open(folder.Path(), true));  // a folder is not a file

  ASSERT_TRUE(file.Open(folder / "new.bin", false));  // created when missing
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.GetFileName(), folder / "new.bin");
  EXPECT_TRUE(file.WriteExact("hello world", 11));
  EXPECT_EQ(file.GetSize(), 11u);
  EXPECT_EQ(file.Seek(6), 6);
  char buffer[16] = {};
  std::size_t count = 0;
  EXPECT_TRUE(file.Read(buffer, sizeof buffer, count));
  EXPECT_EQ(std::string(buffer, count), "world");
  EXPECT_FALSE(file.Read(nullptr, 4, count));
  EXPECT_FALSE(file.Read(buffer, 0, count));
  EXPECT_EQ(file.Seek(-1), FileHandle::kInvalidPosition);

  // ReadAt leaves the file pointer alone.
  EXPECT_EQ(file.Seek(2), 2);
  EXPECT_TRUE(file.ReadAt(buffer, 5, 0, count));
  EXPECT_EQ(std::string(buffer, count), "hello");
  EXPECT_TRUE(file.ReadExact(buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "llo");
  EXPECT_FALSE(file.ReadExact(buffer, 100));

  EXPECT_TRUE(file.Truncate(5));
  file.Close();
  EXPECT_EQ(ReadFile(folder / "new.bin"), "hello");
  EXPECT_FALSE(file.Read(buffer, 1, count));

  ASSERT_TRUE(file.Reopen(true));
  EXPECT_EQ(file.GetSize(), 5u);
  EXPECT_FALSE(file.WriteExact("x", 1));  // opened read-only

  ASSERT_TRUE(file.Create(folder / "new.bin"));  // empties the file
  EXPECT_EQ(file.GetSize(), 0u);

  FileHandle other;
  EXPECT_FALSE(other.Reopen(true));  // nothing stored
  other.Swap(file);
  EXPECT_TRUE(other.IsOpen());
  EXPECT_EQ(other.GetFileName(), folder / "new.bin");
  EXPECT_TRUE(file.GetFileName().empty());
}

TEST(FileHandleTest, ExclusiveCreationIsPrivateAndNeverReplaces) {
  KeloTest::ScratchFolder folder;
  FileHandle file;
  ASSERT_TRUE(file.CreateExclusive(folder / "temp.pdf"));
  struct stat info {};
  ASSERT_EQ(::stat((folder / "temp.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  FileHandle again;
  EXPECT_FALSE(again.CreateExclusive(folder / "temp.pdf"));
  WriteFile(folder / "victim", "keep");
  fs::create_symlink(folder / "victim", folder / "link");
  EXPECT_FALSE(again.CreateExclusive(folder / "link"));
  EXPECT_EQ(ReadFile(folder / "victim"), "keep");
}

TEST(FileHandleTest, CopyFromGivesTheSourcesLengthAndContent) {
  KeloTest::ScratchFolder folder;
  WriteFile(folder / "small", "0123456789");
  WriteFile(folder / "large", PatternBytes(1000));
  FileHandle source, target;
  ASSERT_TRUE(source.Open(folder / "small", true));
  ASSERT_TRUE(target.Open(folder / "large", false));
  EXPECT_TRUE(target.CopyFrom(source));
  target.Close();
  EXPECT_EQ(ReadFile(folder / "large"), "0123456789");

  // A source larger than one copy chunk.
  const std::string big = PatternBytes(200000, 3);
  WriteFile(folder / "big", big);
  ASSERT_TRUE(source.Open(folder / "big", true));
  ASSERT_TRUE(target.Open(folder / "large", false));
  EXPECT_TRUE(target.CopyFrom(source));
  target.Close();
  EXPECT_TRUE(ReadFile(folder / "large") == big);
}

TEST(FileHandleTest, CopyRangeCopiesExactlyTheRange) {
  KeloTest::ScratchFolder folder;
  const std::string bytes = PatternBytes(6000);
  WriteFile(folder / "source", bytes);
  FileHandle source, target;
  ASSERT_TRUE(source.Open(folder / "source", true));
  ASSERT_TRUE(target.Create(folder / "target"));
  ASSERT_TRUE(target.WriteExact("HEAD", 4));
  EXPECT_TRUE(target.CopyRange(4, source, 100, 5000));
  EXPECT_EQ(target.GetSize(), 4u + 4900u);
  EXPECT_TRUE(target.CopyRange(target.GetSize(), source, 10, 10));  // empty range
  EXPECT_TRUE(ReadFile(folder / "target") == "HEAD" + bytes.substr(100, 4900));
  // A range that runs past the source's end, or backwards, fails instead of looping.
  EXPECT_FALSE(target.CopyRange(0, source, 5990, 7000));
  EXPECT_FALSE(target.CopyRange(0, source, 50, 40));
}

TEST(FileHandleTest, CopyToDetectsTheSameFileByIdentity) {
  KeloTest::ScratchFolder folder;
  fs::create_directories(folder / "sub");
  WriteFile(folder / "sub" / "doc.pdf", "content");
  fs::create_symlink(folder / "sub" / "doc.pdf", folder / "alias.pdf");
  FileHandle file;
  ASSERT_TRUE(file.Open(folder / "sub" / "doc.pdf", true));
  const ino_t inode = Inode(folder / "sub" / "doc.pdf");

  const fs::path spellings[] = {folder / "sub" / "." / "doc.pdf", folder / "sub" / ".." / "sub" / "doc.pdf",
                                folder / "alias.pdf"};
  for (const auto& spelling : spellings) {
    EXPECT_TRUE(file.CopyTo(spelling)) << spelling;
  }
  const fs::path cwd = fs::current_path();
  fs::current_path(folder.Path());
  EXPECT_TRUE(file.CopyTo("sub/doc.pdf"));
  fs::current_path(cwd);
  EXPECT_EQ(Inode(folder / "sub" / "doc.pdf"), inode);  // nothing was rewritten
  EXPECT_EQ(ReadFile(folder / "sub" / "doc.pdf"), "content");

  FileHandle nothing;
  EXPECT_THROW(nothing.CopyTo(folder / "absent.pdf"), fs::filesystem_error);
}

TEST(FileHandleTest, CopyToReplacesTheTargetOrRefusesAReadOnlyOne) {
  KeloTest::ScratchFolder folder;
  WriteFile(folder / "doc.pdf", "new content");
  FileHandle file;
  ASSERT_TRUE(file.Open(folder / "doc.pdf", true));

  EXPECT_TRUE(file.CopyTo(folder / "copy.pdf"));
  EXPECT_EQ(ReadFile(folder / "copy.pdf"), "new content");

  WriteFile(folder / "old.pdf", "old content that is longer");
  fs::permissions(folder / "old.pdf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(file.CopyTo(folder / "old.pdf"));
  EXPECT_EQ(ReadFile(folder / "old.pdf"), "new content");
  EXPECT_EQ(fs::status(folder / "old.pdf").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Through a link, the file it points at is replaced and the link stays.
  WriteFile(folder / "real.pdf", "x");
  fs::create_symlink(folder / "real.pdf", folder / "link.pdf");
  EXPECT_TRUE(file.CopyTo(folder / "link.pdf"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.pdf"));
  EXPECT_EQ(ReadFile(folder / "real.pdf"), "new content");

  WriteFile(folder / "locked.pdf", "keep me");
  fs::permissions(folder / "locked.pdf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Platform::SetLastError(0);
  EXPECT_FALSE(file.CopyTo(folder / "locked.pdf"));
  EXPECT_EQ(Platform::GetLastError(), Platform::Error::AccessDenied);
  EXPECT_EQ(ReadFile(folder / "locked.pdf"), "keep me");
  EXPECT_EQ(fs::status(folder / "locked.pdf").permissions() & fs::perms::owner_write, fs::perms::none);

  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
  }
}

TEST(FileHandleTest, ExistenceDeletionAndSearch) {
  KeloTest::ScratchFolder folder;
  fs::create_directories(folder / "a" / "deeper");
  fs::create_directories(folder / "b.pdf");
  WriteFile(folder / "one.PDF", "1");
  WriteFile(folder / "a" / "two.pdf", "2");
  WriteFile(folder / "a" / "deeper" / "three.pdf", "3");
  WriteFile(folder / "a" / "notes.txt", "t");
  fs::create_symlink(folder / "one.PDF", folder / "link.pdf");
  fs::create_symlink(folder / "gone", folder / "dangling");

  EXPECT_TRUE(FileExists(folder / "one.PDF"));
  EXPECT_TRUE(FileExists(folder / "link.pdf"));
  EXPECT_FALSE(FileExists(folder / "a"));
  EXPECT_FALSE(FileExists(folder / "missing"));
  EXPECT_FALSE(FileExists(folder / "dangling"));

  std::vector<fs::path> found;
  EXPECT_TRUE(FindFiles(found, folder.Path(), "*.pdf"));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<fs::path>{folder / "a" / "deeper" / "three.pdf", folder / "a" / "two.pdf",
                                          folder / "link.pdf", folder / "one.PDF"}));
  found.clear();
  EXPECT_TRUE(FindFiles(found, folder / "a"));
  EXPECT_EQ(found.size(), 3u);
  found.clear();
  EXPECT_TRUE(FindFiles(found, folder / "a", "t?o.*"));
  EXPECT_EQ(found, std::vector<fs::path>{folder / "a" / "two.pdf"});
  EXPECT_FALSE(FindFiles(found, ""));
  EXPECT_FALSE(FindFiles(found, folder / "missing"));

  EXPECT_TRUE(DeleteFile(folder / "one.PDF"));
  EXPECT_FALSE(DeleteFile(folder / "one.PDF"));
  EXPECT_FALSE(DeleteFile(folder / "a"));
  EXPECT_TRUE(fs::exists(folder / "a"));
}

// Readers on several threads share one handle: every ReadAt must see the bytes at its own offset.
TEST(FileHandleTest, ConcurrentReadAtReadsTheRightBytes) {
  KeloTest::ScratchFolder folder;
  const std::string bytes = PatternBytes(1 << 20, 11);
  WriteFile(folder / "shared.bin", bytes);
  FileHandle file;
  ASSERT_TRUE(file.Open(folder / "shared.bin", true));

  std::atomic<int> mismatches{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t) {
    readers.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      std::vector<char> buffer(8192);
      for (int i = 0; i < 2000; ++i) {
        const std::size_t offset = random() % bytes.size();
        const std::size_t length = 1 + random() % buffer.size();
        std::size_t count = 0;
        if (!file.ReadAt(buffer.data(), length, offset, count) || count != std::min(length, bytes.size() - offset) ||
            std::string_view(buffer.data(), count) != std::string_view(bytes).substr(offset, count)) {
          ++mismatches;
        }
      }
    });
  }
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace file_handle_test
