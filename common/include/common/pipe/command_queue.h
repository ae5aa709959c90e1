#pragma once
// Frames waiting between a previewer's threads and its pipe thread, first in, first out. Any thread
// pushes; one thread pops. Close releases every waiter and refuses later pushes; the entries still
// queued go with the queue.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "common/pipe/pipe_command.h"

namespace Common {

class CommandQueue {
 public:
  // More waiting entries than this are refused.
  static constexpr std::size_t kCapacity = 255;

  // False when the queue is full or closed.
  bool Push(PipeCommand command);
  // Like Push, but when the last waiting entry has the same code it is replaced: a burst of resizes
  // goes out as its last size.
  bool PushReplacingLast(PipeCommand command);
  // Waits for the next entry; nothing once the queue is closed and empty, or when `timeout` passed.
  std::optional<PipeCommand> Pop(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  void Close();
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<PipeCommand> entries_;
  bool closed_ = false;
};

}  // namespace Common
