// The input-buffer cases: one table of scenarios over file and memory buffers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/objects/base/file_handle.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace input_buffer_test {
namespace {

using namespace Core;
using KeloTest::PatternBytes;

// Records where each block after the first was loaded and how many bytes it held.
class RecordingBuffer : public FileInputBuffer {
 public:
  using FileInputBuffer::FileInputBuffer;
  struct Load {
    std::int64_t start;
    std::int32_t count;
    bool operator==(const Load&) const = default;
  };
  // Blocks loaded while the base constructor runs are missing here, since a virtual call made
  // there does not reach the override below.
  std::vector<Load> loads;
  std::int32_t Count() const { return count_; }
  std::int64_t Cursor() const { return cursor_; }
  int Top() const { return top_; }

 protected:
  bool LoadNextBlock() override {
    const bool loaded = FileInputBuffer::LoadNextBlock();
    // Taken after the load, when the position is the new block's start. A load that fails is
    // recorded too, so a needless attempt would show as an extra entry.
    loads.push_back({GetPosition(), count_});
    return loaded;
  }
};

struct Fixture {
  KeloTest::ScratchFolder folder;
  std::string bytes = PatternBytes(10000);
  FileHandle file;
  Fixture() {
    KeloTest::WriteFile(folder / "data.bin", bytes);
    EXPECT_TRUE(file.Open(folder / "data.bin", true));
  }
  // Plain char may be signed; the cast keeps bytes above 127 equal to the unsigned values the
  // buffer answers.
  std::uint8_t At(std::size_t offset) const { return static_cast<std::uint8_t>(bytes[offset]); }
  // Changes bytes on disk behind the buffer's back, to see whether it reads them again.
  void Overwrite(std::size_t offset, const std::string& replacement) {
    // A handle of its own, so the handle under test takes no part in the write. The ASSERTs leave
    // only this helper, not the calling case.
    FileHandle writer;
    ASSERT_TRUE(writer.Open(folder / "data.bin", false));
    ASSERT_EQ(writer.Seek(static_cast<std::int64_t>(offset)), static_cast<std::int64_t>(offset));
    ASSERT_TRUE(writer.WriteExact(replacement.data(), replacement.size()));
  }
};

// Goes byte by byte, so blocks load in the order of plain reading. A position already reached or
// passed leaves the buffer as it is.
void SkipTo(InputBuffer& buffer, std::int64_t position) {
  while (buffer.GetPosition() < position) buffer.GetChar();
}

std::string ReadString(InputBuffer& buffer, std::size_t length) {
  std::string out(length, '\0');
  // Read answers how many bytes it copied; cutting the string to that count makes a short read at
  // the end visible to the caller.
  out.resize(buffer.Read(out.data(), length));
  return out;
}

TEST(InputBufferTest, Cases) {
  const struct {
    const char* what;
    std::function<void(Fixture&)> run;
  } cases[] = {
      {"blocks of 4096 load at 0, 4096 and 8192; the end comes after the 10,000th byte",
       [](Fixture& f) {
         RecordingBuffer buffer(&f.file, 0, 4096);
         EXPECT_EQ(buffer.Count(), 4096);
         for (std::size_t i = 0; i < 10000; ++i) {
           ASSERT_FALSE(buffer.IsEnd()) << i;
           ASSERT_EQ(buffer.GetChar(), f.At(i)) << i;
         }
         EXPECT_TRUE(buffer.IsEnd());
         // The third block holds the remaining 10000 - 8192 = 1808 bytes. The exact comparison
         // also shows that reaching the end made no further load.
         EXPECT_EQ(buffer.loads, (std::vector<RecordingBuffer::Load>{{4096, 4096}, {8192, 1808}}));
         // Past the end PeekChar answers 0xFF but GetChar 0x00. Both values can also occur as
         // data, so only IsEnd tells the end for certain.
         EXPECT_EQ(buffer.PeekChar(), 0xFF);
         EXPECT_EQ(buffer.GetChar(), 0x00);
       }},
      {"a block size of 0 means 4096",
       [](Fixture& f) {
         RecordingBuffer buffer(&f.file, 0, 0);
         EXPECT_EQ(buffer.Count(), 4096);
       }},
      {"pop inside the current block does not read the file again",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 0, 4096);
         SkipTo(buffer, 5000);
         buffer.PushPosition();
         // Stops at 5200, still inside the block 4096 to 8191. The byte from before the overwrite
         // then proves that the pop only moved the cursor.
         ReadString(buffer, 200);
         f.Overwrite(5000, "XYZ");
         buffer.PopPosition();
         EXPECT_EQ(buffer.GetPosition(), 5000);
         EXPECT_EQ(buffer.GetChar(), f.At(5000));  // still the block read before
       }},
      {"pop outside the current block reads from the saved position",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 0, 4096);
         SkipTo(buffer, 5000);
         buffer.PushPosition();
         // Runs to 9000, past the border at 8192, so the block with offset 5000 is gone. The pop
         // has to load again and therefore meets the changed bytes.
         EXPECT_EQ(ReadString(buffer, 4000), f.bytes.substr(5000, 4000));
         f.Overwrite(5000, "XYZ");
         buffer.PopPosition();
         EXPECT_EQ(buffer.GetPosition(), 5000);
         EXPECT_EQ(ReadString(buffer, 4), "XYZ" + f.bytes.substr(5003, 1));
       }},
      {"pop without a saved position returns to the start offset",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 100, 4096);
         ReadString(buffer, 6000);
         // Nothing was pushed, so the position falls back to 100, the offset given to the
         // constructor, and not to the start of the file.
         buffer.PopPosition();
         EXPECT_EQ(buffer.GetPosition(), 100);
         EXPECT_EQ(buffer.GetChar(), f.At(100));
       }},
      {"backward reading crosses into the previous block",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 4096, 4096);
         // A backward read answers the byte at the position and then steps back. After 4096 and
         // 4095 the position is 4094, and the second of these bytes already lies before the block
         // the buffer began with.
         EXPECT_EQ(buffer.GetCharBackward(), f.At(4096));
         EXPECT_EQ(buffer.GetCharBackward(), f.At(4095));
         EXPECT_EQ(buffer.GetPosition(), 4094);
         for (int i = 4094; i >= 0; --i) ASSERT_EQ(buffer.GetCharBackward(), f.At(static_cast<std::size_t>(i))) << i;
         EXPECT_EQ(buffer.GetCharBackward(), 0x00);  // before the first byte
         // The position is now before the first byte, where reading forward answers 0x00 as well.
         EXPECT_EQ(buffer.GetChar(), 0x00);
       }},
      {"backward from the end of the file after a skip",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 9000, 4096);
         // Leads to 9999, the last byte. One more would put the position at the end, with no byte
         // there to read backward.
         buffer.Skip(999);
         EXPECT_EQ(buffer.GetCharBackward(), f.At(9999));
         EXPECT_EQ(buffer.GetCharBackward(), f.At(9998));
       }},
      {"drop keeps the bytes consumed and forgets the position",
       [](Fixture& f) {
         RecordingBuffer buffer(&f.file, 0, 4096);
         SkipTo(buffer, 7);
         const int top = buffer.Top();
         buffer.PushPosition();
         ReadString(buffer, 5);
         // Takes the saved 7 off the stack but leaves the cursor at 12. The stack is then empty,
         // so the pop below returns to the start offset 0 instead of 7.
         buffer.DropPosition();
         EXPECT_EQ(buffer.Cursor(), 12);
         EXPECT_EQ(buffer.Top(), top);
         buffer.PopPosition();
         EXPECT_EQ(buffer.GetPosition(), 0);
       }},
      {"pushes beyond 31 are lost",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 0, 4096);
         // Push n is made at position n - 1. Pushes 32 to 40 are not stored and give no sign of
         // it, so a pop after them answers the last stored push rather than its own.
         for (int i = 0; i < 40; ++i) {
           buffer.PushPosition();
           buffer.GetChar();
         }
         buffer.PopPosition();
         EXPECT_EQ(buffer.GetPosition(), 30);  // the 31st push, taken at position 30
       }},
      {"read copies across blocks and stops at the end",
       [](Fixture& f) {
         FileInputBuffer buffer(&f.file, 100, 1000);
         // With blocks of 1000 this one call needs several loads. It ends at 5100, which leaves
         // 4900 bytes for the next call, although that asks for 6000.
         EXPECT_EQ(ReadString(buffer, 5000), f.bytes.substr(100, 5000));
         EXPECT_EQ(ReadString(buffer, 6000), f.bytes.substr(5100));
         EXPECT_TRUE(buffer.IsEnd());
         EXPECT_EQ(ReadString(buffer, 10), "");
       }},
      {"a closed file reads as the end",
       [](Fixture&) {
         FileHandle closed;
         FileInputBuffer buffer(&closed, 0, 4096);
         EXPECT_TRUE(buffer.IsEnd());
         // A file that cannot be read looks the same as one read to its end; the buffer reports no
         // separate error.
         EXPECT_EQ(buffer.PeekChar(), 0xFF);
         EXPECT_FALSE(buffer.SkipEOL());
       }},
      {"a memory buffer returns into data read to its end",
       [](Fixture&) {
         const std::string data = "0123456789";
         MemoryInputBuffer buffer(data.data(), data.size());
         SkipTo(buffer, 3);
         buffer.PushPosition();
         // Only 7 of the 20 bytes asked for exist. Having met the end must not stick: after the
         // pop the same 7 bytes can be read again.
         EXPECT_EQ(ReadString(buffer, 20), "3456789");
         EXPECT_EQ(buffer.PeekChar(), 0xFF);
         EXPECT_TRUE(buffer.IsEnd());
         buffer.PopPosition();
         EXPECT_EQ(ReadString(buffer, 7), "3456789");
       }},
      {"an empty memory buffer stays empty",
       [](Fixture&) {
         MemoryInputBuffer buffer(nullptr, 0);
         EXPECT_EQ(buffer.PeekChar(), 0xFF);
         // With no data at all, saving and restoring the position must still work and leave the
         // buffer at its end.
         buffer.PushPosition();
         buffer.PopPosition();
         EXPECT_EQ(buffer.PeekChar(), 0xFF);
         EXPECT_EQ(buffer.GetCharBackward(), 0x00);
         EXPECT_TRUE(buffer.IsEnd());
       }},
      {"a memory buffer read backwards past its start answers 0x00",
       [](Fixture&) {
         MemoryInputBuffer buffer("ab", 2);
         EXPECT_EQ(buffer.GetCharBackward(), 'a');
         // The first backward read took 'a' at 0 and stepped before the data; from there a
         // backward read gives 0x00 and a peek 0xFF.
         EXPECT_EQ(buffer.GetCharBackward(), 0x00);
         EXPECT_EQ(buffer.PeekChar(), 0xFF);
       }},
      {"SkipEOL skips a space, a carriage return and a line feed, each once",
       [](Fixture&) {
         const struct {
           // The order is fixed as well: in "\r\rX" the second carriage return stands where only a
           // line feed is taken, so one byte is consumed, and in "  X" the second space stays.
           std::string input;
           std::int64_t consumed;
         } eols[] = {{" \r\nX", 3}, {"\nX", 1}, {"\r\rX", 1}, {"\r\nX", 2}, {"  X", 1}, {"X", 0}, {" \r\n", 3}};
         for (const auto& eol : eols) {
           MemoryInputBuffer buffer(eol.input.data(), eol.input.size());
           // True does not mean that something was skipped: "X" consumes nothing, and " \r\n" is
           // used up entirely. False is the answer when the buffer is at its end from the outset,
           // as with the empty one below.
           EXPECT_TRUE(buffer.SkipEOL());
           EXPECT_EQ(buffer.GetPosition(), eol.consumed) << eol.input;
         }
         MemoryInputBuffer empty("", 0);
         EXPECT_FALSE(empty.SkipEOL());
       }},
      {"SkipEOL loads the next block between its tests",
       [](Fixture& f) {
         f.Overwrite(4094, " \r\nQ");
         // Blocks of 2 bytes split the sequence: 4094 and 4095 hold the space and the carriage
         // return, 4096 and 4097 the line feed and Q. Without a load in between, the line feed
         // would be left unread.
         FileInputBuffer buffer(&f.file, 4094, 2);  // " \r" in one block, "\n" in the next
         EXPECT_TRUE(buffer.SkipEOL());
         EXPECT_EQ(buffer.GetPosition(), 4097);
         EXPECT_EQ(buffer.GetChar(), 'Q');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases overwrite the file on disk, so each one gets freshly written data.
    Fixture fixture;
    c.run(fixture);
  }
}

}  // namespace
}  // namespace input_buffer_test
