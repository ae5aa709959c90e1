#include "core/objects/base/file_output_buffer.h"

#include <gtest/gtest.h>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/memory_output_buffer.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace file_output_buffer_test {
namespace {

using namespace Core;
using KeloTest::PatternBytes;
using KeloTest::ReadFile;
using KeloTest::WriteFile;

TEST(FileOutputBufferTest, CountsFromTheFilesSizeAndAppends) {
  KeloTest::ScratchFolder folder;
  const std::string existing = PatternBytes(1000);
  WriteFile(folder / "out.pdf", existing);
  FileHandle file;
  ASSERT_TRUE(file.Open(folder / "out.pdf", false));
  {
    CFile_Output_Buffer out(&file, 0);
    EXPECT_EQ(out.GetPosition(), 1000u);
    out.WriteString("0123456789");
    EXPECT_EQ(out.GetPosition(), 1010u);
    EXPECT_EQ(file.GetSize(), 1000u);  // still held in the buffer
  }
  EXPECT_TRUE(ReadFile(folder / "out.pdf") == existing + "0123456789");

  // Blocks reach the file as soon as they are full; the rest on an explicit flush.
  const std::string more = PatternBytes(70000, 5);
  {
    CFile_Output_Buffer out(&file, 65536);
    out.WriteStdString(more);
    EXPECT_EQ(file.GetSize(), 1010u + 65536u);
    out.FlushBlock();
    EXPECT_EQ(file.GetSize(), 1010u + 70000u);
    EXPECT_EQ(out.GetPosition(), 1010u + 70000u);
  }
  file.Close();
  EXPECT_TRUE(ReadFile(folder / "out.pdf") == existing + "0123456789" + more);

  CFile_Output_Buffer detached(nullptr, 16);
  detached.WriteString("no file attached at all");
  EXPECT_EQ(detached.GetPosition(), 23u);
}

TEST(FileOutputBufferTest, LongRunsReachTheFileInOrderAsWholeBlocks) {
  // Runs of whole blocks go to the file in one write: the bytes, the count and the blocks handed
  // on are the same as block by block, whatever the block held before.
  constexpr std::size_t kBlock = 16;
  struct Case {
    std::size_t held;  // bytes in the block before the run
    std::size_t run;
  };
  const Case cases[] = {{0, kBlock},         {0, 2 * kBlock},      {0, 5 * kBlock + 3}, {1, kBlock},
                        {7, 3 * kBlock - 7}, {15, 4 * kBlock + 1}, {9, kBlock - 9},     {3, 2}};
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held << ", run " << c.run);
    const std::string head = PatternBytes(c.held, 1);
    const std::string run = PatternBytes(c.run, 2);
    FileHandle file;
    ASSERT_TRUE(file.Create(folder / "out.bin"));
    CFile_Output_Buffer out(&file, static_cast<std::int32_t>(kBlock));
    out.WriteStdString(head);
    out.WriteStdString(run);
    const std::size_t total = c.held + c.run;
    EXPECT_EQ(out.GetPosition(), total);
    EXPECT_EQ(file.GetSize(), total - total % kBlock);
    out.WriteString("tail");
    out.FlushBlock();
    file.Close();
    EXPECT_TRUE(ReadFile(folder / "out.bin") == head + run + "tail");
  }
}

TEST(FileOutputBufferTest, AFailedWriteIsReported) {
  KeloTest::ScratchFolder folder;
  WriteFile(folder / "read-only.pdf", "x");
  FileHandle file;
  ASSERT_TRUE(file.Open(folder / "read-only.pdf", true));
  CFile_Output_Buffer out(&file, 4);
  out.WriteString("ab");
  try {
    out.WriteString("cd");  // fills the block, which the file refuses
    FAIL() << "the lost block went unnoticed";
  } catch (const CBuffer_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 5);
    EXPECT_EQ(std::string(ex.what()).rfind("Message: Flush buffer. Cannot write to the file\n", 0), 0u);
  }
}

TEST(FileOutputBufferTest, FlushReplacesAFileWithTheHeldBytes) {
  KeloTest::ScratchFolder folder;
  WriteFile(folder / "target", PatternBytes(5000));
  CMemory_Output_Buffer out(8);
  out.WriteString("twenty bytes of text");
  out.Flush(folder / "target");
  EXPECT_EQ(ReadFile(folder / "target"), "twenty bytes of text");
  out.Flush(folder / "new");
  EXPECT_EQ(ReadFile(folder / "new"), "twenty bytes of ");  // the current block was emptied

  try {
    out.Flush(folder / "missing" / "target");
    FAIL() << "flushed into a missing folder";
  } catch (const CBuffer_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 5);
    EXPECT_EQ(std::string(ex.what()).rfind("Message: Flush buffer. Cannot open file.\n", 0), 0u);
    EXPECT_NE(std::string(ex.what()).find("In function: Core::OutputBuffer::Flush\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace file_output_buffer_test
