// The read window answers the file's bytes exactly, whatever mix of reads it serves, reads the
// file once for many neighbouring small reads and once for parts it comes back to while it still
// holds them, and never answers bytes or a size of a file its handle no longer reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/objects/base/file_handle.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/file_read_window.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace file_read_window_test {
namespace {

using namespace Core;
using KeloTest::PatternBytes;

// Members are built in this order and destroyed in reverse: the window goes before the handle it
// reads through, and the handle before the folder that holds its file. The window is made over a
// handle that is still closed; the constructor body opens it.
struct Fixture {
  KeloTest::ScratchFolder folder;
  std::string bytes = PatternBytes(100000);
  FileHandle file;
  // Four blocks of 4096 bytes.
  FileReadWindow window{file, 4096, 4};
  Fixture() {
    KeloTest::WriteFile(folder / "data.bin", bytes);
    // EXPECT rather than ASSERT, because ASSERT returns from the function on failure and a
    // constructor cannot hold such a return.
    EXPECT_TRUE(file.Open(folder / "data.bin", true));
  }
  // Tells the two outcomes of ReadAt apart: a refusal gives the text "<failed>", while success
  // gives just the `got` bytes that were there, which may be fewer than `length`.
  std::string Read(std::uint64_t offset, std::size_t length) {
    std::string out(length, '\0');
    std::size_t got = 0;
    if (!window.ReadAt(out.data(), length, offset, got)) return "<failed>";
    out.resize(got);
    return out;
  }
};

TEST(FileReadWindowTest, Cases) {
  const struct {
    const char* what;
    std::function<void(Fixture&)> run;
  } cases[] = {
      {"small reads that walk through the file read it once per window and answer its bytes",
       [](Fixture& f) {
         // The last read covers 39600 to 39899, which lies in the tenth block (36864 to 40959),
         // hence ten fills for 133 reads.
         for (std::uint64_t offset = 0; offset + 300 <= 40000; offset += 300) {
           ASSERT_EQ(f.Read(offset, 300), f.bytes.substr(offset, 300)) << offset;
         }
         // 40,000 bytes in blocks of 4096.
         EXPECT_EQ(f.window.GetFillCount(), 10u);
       }},
      {"a read running past a block takes the rest from the next one",
       [](Fixture& f) {
         EXPECT_EQ(f.Read(0, 100), f.bytes.substr(0, 100));
         // Bytes 4000 to 4095 come from the block already held and 4096 to 4999 from a second one,
         // so only one more fill is counted.
         EXPECT_EQ(f.Read(4000, 1000), f.bytes.substr(4000, 1000));
         EXPECT_EQ(f.window.GetFillCount(), 2u);
         EXPECT_EQ(f.Read(4500, 100), f.bytes.substr(4500, 100));
         EXPECT_EQ(f.Read(10, 100), f.bytes.substr(10, 100));
         EXPECT_EQ(f.window.GetFillCount(), 2u);
       }},
      {"parts of the file that lie apart are each read once while held, the least recently used let go",
       [](Fixture& f) {
         const std::uint64_t parts[] = {90200, 100, 50000, 20000};
         // Each round shifts the offsets by 10, so rounds two and three ask for new ranges that
         // still lie in the four blocks filled by the first.
         for (int round = 0; round < 3; ++round) {
           for (const std::uint64_t at : parts)
             ASSERT_EQ(f.Read(at + 10 * round, 200), f.bytes.substr(at + 10 * round, 200));
         }
         EXPECT_EQ(f.window.GetFillCount(), 4u);
         // A fifth part lets go of the one used longest ago (90200), which is read again.
         EXPECT_EQ(f.Read(70000, 10), f.bytes.substr(70000, 10));
         // Offset 100 is still held, so the count stays at five; only the block for 90200 had to
         // make room.
         EXPECT_EQ(f.Read(100, 10), f.bytes.substr(100, 10));
         EXPECT_EQ(f.window.GetFillCount(), 5u);
         EXPECT_EQ(f.Read(90200, 10), f.bytes.substr(90200, 10));
         EXPECT_EQ(f.window.GetFillCount(), 6u);
       }},
      {"long reads go to the file and leave the window as it was",
       [](Fixture& f) {
         EXPECT_EQ(f.Read(10, 10), f.bytes.substr(10, 10));
         // 30000 bytes are more than the whole window holds (4 * 4096 = 16384). The read neither
         // counts as a fill nor pushes out the first block, which then answers offset 20.
         EXPECT_EQ(f.Read(50000, 30000), f.bytes.substr(50000, 30000));
         EXPECT_EQ(f.Read(20, 10), f.bytes.substr(20, 10));
         EXPECT_EQ(f.window.GetFillCount(), 1u);
       }},
      {"the end of the file: a short answer, then nothing",
       [](Fixture& f) {
         // Only 10 bytes are left at 99990, and that still counts as success. A read that starts
         // at the end or past it is refused instead.
         EXPECT_EQ(f.Read(99990, 100), f.bytes.substr(99990));
         EXPECT_EQ(f.Read(99995, 100), f.bytes.substr(99995));
         EXPECT_EQ(f.Read(100000, 10), "<failed>");
         EXPECT_EQ(f.Read(200000, 10), "<failed>");
       }},
      {"the size is asked once, and again after the handle opened another file",
       [](Fixture& f) {
         EXPECT_EQ(f.window.GetSize(), 100000u);
         KeloTest::WriteFile(f.folder / "other.bin", std::string(500, 'x'));
         // Other.bin exists by now, but the handle still reads data.bin; the window changes over
         // only once Open is called on the handle.
         EXPECT_EQ(f.Read(0, 10), f.bytes.substr(0, 10));
         ASSERT_TRUE(f.file.Open(f.folder / "other.bin", true));
         EXPECT_EQ(f.window.GetSize(), 500u);
         EXPECT_EQ(f.Read(0, 10), std::string(10, 'x'));
       }},
      {"bytes written through the handle are read, not the window's old copy",
       [](Fixture& f) {
         ASSERT_TRUE(f.file.Open(f.folder / "data.bin", false));
         EXPECT_EQ(f.Read(100, 10), f.bytes.substr(100, 10));
         ASSERT_EQ(f.file.Seek(100), 100);
         ASSERT_TRUE(f.file.WriteExact("CHANGED", 7));
         // The first read put the old bytes in the window. Seven of the ten are now overwritten,
         // so the answer is the new text and then bytes 107 to 109.
         EXPECT_EQ(f.Read(100, 10), "CHANGED" + f.bytes.substr(107, 3));
         ASSERT_TRUE(f.file.Truncate(50));
         EXPECT_EQ(f.window.GetSize(), 50u);
         EXPECT_EQ(f.Read(100, 10), "<failed>");
       }},
      {"a size other than the one kept (the file cut short behind the handle) forgets the window",
       [](Fixture& f) {
         EXPECT_EQ(f.window.GetSize(), 100000u);
         EXPECT_EQ(f.Read(60000, 10), f.bytes.substr(60000, 10));
         std::filesystem::resize_file(f.folder / "data.bin", 60005);
         // The file shrank without any call on the handle, so the window is told the new size
         // through NoteSize. The block it held is dropped, and the next read fills again: two
         // fills, and only the 5 bytes from 60000 to 60004.
         f.window.NoteSize(f.file.GetSize());
         EXPECT_EQ(f.window.GetSize(), 60005u);
         EXPECT_EQ(f.Read(60000, 10), f.bytes.substr(60000, 5));
         EXPECT_EQ(f.window.GetFillCount(), 2u);
       }},
      {"a closed handle reads nothing",
       [](Fixture& f) {
         EXPECT_EQ(f.Read(0, 10), f.bytes.substr(0, 10));
         f.file.Close();
         EXPECT_EQ(f.Read(0, 10), "<failed>");
       }},
      {"an input buffer over the window parses across its blocks as over the file",
       [](Fixture& f) {
         FileInputBuffer buffer(f.window, 4000);
         std::string read;
         // Covers 4000 to 12999 and so crosses the block borders at 4096, 8192 and 12288.
         for (int i = 0; i < 9000; ++i) read += static_cast<char>(buffer.GetChar());
         EXPECT_EQ(read, f.bytes.substr(4000, 9000));
         buffer.Skip(100000);
         EXPECT_TRUE(buffer.IsEnd());
       }},
  };
  // A new fixture for each case lets fill counts start at zero and keeps changes to the file from
  // reaching the next case. A failed ASSERT leaves only the case's lambda, so the remaining cases
  // still run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture;
    c.run(fixture);
  }
}

}  // namespace
}  // namespace file_read_window_test
