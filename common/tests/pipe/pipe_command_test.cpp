// The previewers' pipe frames byte for byte, the parser's bounds, and the queues between threads.

#include "common/pipe/pipe_command.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/pipe/command_queue.h"

namespace pipe_command_test {
namespace {

using namespace std::chrono_literals;
using Common::CommandQueue;
using Common::PipeCommand;
using Code = Common::PipeCommandCode;
using Bytes = std::vector<std::uint8_t>;

// A refused build comes back as an empty frame, which matches none of the expected ones, so the
// failure shows up in the comparison.
Bytes FrameOf(bool needsReply, Code code, Bytes payload = {}) {
  auto command = PipeCommand::Build(needsReply, code, std::move(payload));
  return command ? command->Frame() : Bytes{};
}

// A frame is one byte for whether a reply is wanted, four for the code and four for the payload
// size, both little-endian, and then the payload. The header alone is nine bytes, and the size
// does not count it.
TEST(PipeCommandTest, TheClientsFramesAreLaidOutByteForByte) {
  struct Case {
    const char* what;
    Bytes frame;
    Bytes expected;
  };
  const Case cases[] = {
      {"open an empty path: the NUL alone",
       FrameOf(true, Code::OpenDocument, PipeCommand::PathPayload(L"")),
       {1, 11, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
      {"open a path: UTF-16LE with its NUL",
       FrameOf(true, Code::OpenDocument, PipeCommand::PathPayload(L"/a")),
       {1, 11, 0, 0, 0, 6, 0, 0, 0, '/', 0, 'a', 0, 0, 0}},
      {"a character beyond the BMP is a surrogate pair",
       FrameOf(true, Code::OpenDocument, PipeCommand::PathPayload(L"\U0001F600")),
       {1, 11, 0, 0, 0, 6, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
      {"show maximised", FrameOf(true, Code::ShowMaximized), {1, 13, 0, 0, 0, 0, 0, 0, 0}},
      {"get the main window", FrameOf(true, Code::GetMainWindow), {1, 14, 0, 0, 0, 0, 0, 0, 0}},
      {"close: nine bytes, no reply asked", FrameOf(false, Code::CloseApplication), {0, 17, 0, 0, 0, 0, 0, 0, 0}},
      {"attach to a 32-bit window id",
       FrameOf(true, Code::AttachToParent, PipeCommand::Int32Payload(0x0120003A)),
       {1, 18, 0, 0, 0, 4, 0, 0, 0, 0x3A, 0x00, 0x20, 0x01}},
      {"resize 800 by 600",
       [] {
         // Width and height travel as two 32-bit numbers in one payload, width first: 800 is
         // 0x320, sent as 20 03 00 00, and 600 is 0x258, sent as 58 02 00 00.
         Bytes payload = PipeCommand::Int32Payload(800);
         const Bytes height = PipeCommand::Int32Payload(600);
         payload.insert(payload.end(), height.begin(), height.end());
         return FrameOf(false, Code::ResizeWindow, payload);
       }(),
       {0x00, 0x13, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x20, 0x03, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.frame, c.expected) << c.what;
    // What goes out comes back the same.
    const auto parsed = PipeCommand::Parse(c.frame);
    // Stops the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(parsed) << c.what;
    EXPECT_EQ(parsed->Frame(), c.frame) << c.what;
  }
}

// The size field comes from the other end, so it has to be checked against the bytes that arrived.
// Read as signed, FF FF FF FF is -1 and must not pass as small. The largest size would overflow
// 32-bit arithmetic if the nine header bytes were added to it before comparing.
TEST(PipeCommandTest, ParsingNeverReadsPastTheBytesReceived) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool parses;
  };
  const Case cases[] = {
      {"nothing", {}, false},
      {"five bytes", {1, 11, 0, 0, 0}, false},
      {"eight bytes", {1, 11, 0, 0, 0, 0, 0, 0}, false},
      {"a bare header", {1, 14, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a size beyond the bytes", {1, 11, 0, 0, 0, 5, 0, 0, 0, 1, 2, 3, 4}, false},
      {"a negative size", {1, 11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, false},
      {"the largest size", {1, 11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, false},
      {"a payload just inside", {0, 19, 0, 0, 0, 2, 0, 0, 0, 7, 8}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(PipeCommand::Parse(c.bytes).has_value(), c.parses) << c.what;
  const auto reply = PipeCommand::Parse(Bytes{0, 11, 0, 0, 0, 4, 0, 0, 0, 0x05, 0x40, 0x00, 0x80});
  ASSERT_TRUE(reply);
  // The bytes 05 40 00 80 are little-endian and give a negative number, since the top bit is set.
  EXPECT_EQ(reply->Int32At(0), static_cast<std::int32_t>(0x80004005));
  // From 1 there are no four whole bytes left, so the answer is empty instead of a partial number.
  EXPECT_EQ(reply->Int32At(1), std::nullopt);
  // Over the frame's 4096 bytes nothing is built.
  EXPECT_FALSE(PipeCommand::Build(true, Code::OpenDocument, Bytes(PipeCommand::kMaxPayload + 1)));
  // The limit itself is still accepted.
  EXPECT_TRUE(PipeCommand::Build(true, Code::OpenDocument, Bytes(PipeCommand::kMaxPayload)));
}

// The NUL is a whole 16-bit zero unit, so a single trailing zero byte does not end a path. A
// surrogate is valid just as a high half followed by a low half; either alone makes the whole path
// invalid.
TEST(PipeCommandTest, APathNeedsItsTerminatingNulAndWholeSurrogatePairs) {
  EXPECT_EQ(PipeCommand::PathOfPayload(PipeCommand::PathPayload(L"/tmp/\u00e9t\U0001F600.pdf")),
            std::wstring(L"/tmp/\u00e9t\U0001F600.pdf"));
  EXPECT_EQ(PipeCommand::PathOfPayload(Bytes{'/', 0, 'a', 0}), std::nullopt);  // no NUL
  EXPECT_EQ(PipeCommand::PathOfPayload(Bytes{'/', 0, 0}), std::nullopt);  // odd, no whole NUL
  EXPECT_EQ(PipeCommand::PathOfPayload(Bytes{0x3D, 0xD8, 0, 0}), std::nullopt);  // lone high half
  EXPECT_EQ(PipeCommand::PathOfPayload(Bytes{0x00, 0xDE, 0, 0}), std::nullopt);  // lone low half
  // The path ends at the first NUL, and what follows it is ignored.
  EXPECT_EQ(PipeCommand::PathOfPayload(Bytes{'a', 0, 0, 0, 'b', 0}), std::wstring(L"a"));
}

TEST(CommandQueueTest, EntriesComeOutInOrderAcrossThreadsAndCloseReleasesTheWaiter) {
  CommandQueue queue;
  std::thread producer([&] {
    for (int code = 1; code <= 100; ++code) queue.Push(*PipeCommand::Build(false, code));
  });
  for (int code = 1; code <= 100; ++code) {
    // Pop without a timeout waits for an entry, so the loop works however the two threads
    // interleave. The codes must arrive in the order they were pushed.
    const auto entry = queue.Pop();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Code(), code);
  }
  producer.join();
  // The producer has been joined and the queue is drained but still open, so this comes back empty
  // through the timeout.
  EXPECT_EQ(queue.Pop(1ms), std::nullopt);
  std::thread closer([&] { queue.Close(); });
  // Closing may come before or during this wait; in both cases Pop returns nothing instead of
  // blocking forever.
  EXPECT_EQ(queue.Pop(), std::nullopt);
  closer.join();
  // A closed queue takes no more entries.
  EXPECT_FALSE(queue.Push(PipeCommand()));
}

TEST(CommandQueueTest, AResizeBurstKeepsItsLastSizeAndAFullQueueRefuses) {
  CommandQueue queue;
  const auto resize = [](std::int32_t width) {
    return *PipeCommand::Build(false, Code::ResizeWindow, PipeCommand::Int32Payload(width));
  };
  queue.Push(*PipeCommand::Build(true, Code::GetMainWindow));
  // Each resize replaces the one at the tail, so a thousand of them use one slot. The first finds
  // a different command there and is added behind it, which is why two entries remain and the last
  // width, 1000, is the one read.
  for (int width = 1; width <= 1000; ++width) EXPECT_TRUE(queue.PushReplacingLast(resize(width)));
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_TRUE(queue.Pop()->Is(Code::GetMainWindow));
  EXPECT_EQ(queue.Pop()->Int32At(0), 1000);
  // The two pops emptied the queue, so exactly kCapacity entries fit.
  for (std::size_t i = 0; i < CommandQueue::kCapacity; ++i) ASSERT_TRUE(queue.Push(PipeCommand()));
  EXPECT_FALSE(queue.Push(PipeCommand()));
  // There is no resize at the tail to replace, so this one needs a slot of its own and is refused
  // as well.
  EXPECT_FALSE(queue.PushReplacingLast(resize(5)));
}

}  // namespace
}  // namespace pipe_command_test
