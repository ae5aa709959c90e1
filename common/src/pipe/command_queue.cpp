#include "common/pipe/command_queue.h"

namespace Common {

bool CommandQueue::Push(PipeCommand command) {
  {
    std::lock_guard lock(mutex_);
    if (closed_ || entries_.size() >= kCapacity) return false;
    entries_.push_back(std::move(command));
  }
  ready_.notify_one();
  return true;
}

bool CommandQueue::PushReplacingLast(PipeCommand command) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    if (!entries_.empty() && entries_.back().Code() == command.Code()) {
      entries_.back() = std::move(command);
      return true;
    }
    if (entries_.size() >= kCapacity) return false;
    entries_.push_back(std::move(command));
  }
  ready_.notify_one();
  return true;
}

std::optional<PipeCommand> CommandQueue::Pop(std::optional<std::chrono::milliseconds> timeout) {
  std::unique_lock lock(mutex_);
  const auto ready = [this] { return closed_ || !entries_.empty(); };
  if (timeout) {
    if (!ready_.wait_for(lock, *timeout, ready)) return std::nullopt;
  } else {
    ready_.wait(lock, ready);
  }
  if (entries_.empty()) return std::nullopt;
  PipeCommand command = std::move(entries_.front());
  entries_.pop_front();
  return command;
}

void CommandQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

std::size_t CommandQueue::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace Common
