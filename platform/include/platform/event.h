#pragma once
// An unnamed event of this process: signalled or not, reset by hand or by the waiter it releases.
// Its descriptor becomes readable while it is signalled, so it can join a poll over several objects.

#include <cstdint>
#include <mutex>

namespace Platform {

namespace Wait {
// Results of a wait, in the Windows numbering that callers test.
inline constexpr std::uint32_t Object0 = 0;
inline constexpr std::uint32_t IoCompletion = 0xC0;
inline constexpr std::uint32_t Timeout = 0x102;
inline constexpr std::uint32_t Failed = 0xFFFFFFFF;
// A time-out that never ends.
inline constexpr std::uint32_t Infinite = 0xFFFFFFFF;
}  // namespace Wait

class Event {
 public:
  using NativeHandle = int;
  static constexpr NativeHandle NoHandle = -1;

  // Not signalled at first. Auto-reset unless `manualReset`.
  explicit Event(bool manualReset);
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  bool Set();
  bool Reset();
  // Waits until the event is signalled or `milliseconds` have passed: Wait::Object0,
  // Wait::Timeout or Wait::Failed. An auto-reset event releases one waiter per Set.
  std::uint32_t Wait(std::uint32_t milliseconds);

  // The descriptor, or NoHandle when the event could not be created.
  NativeHandle Handle() const { return fd_; }

 private:
  const bool manualReset_;
  NativeHandle fd_ = NoHandle;
  // Guards `signalled_` and keeps the descriptor's counter in step with it.
  std::mutex mutex_;
  bool signalled_ = false;
};

}  // namespace Platform
