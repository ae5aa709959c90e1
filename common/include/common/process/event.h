#pragma once
// An unnamed event: set, reset and waited on from any thread.

#include <cstdint>

#include "platform/event.h"

namespace Common {

class Event {
 public:
  using Handle = Platform::Event::NativeHandle;
  static constexpr std::uint32_t Infinite = Platform::Wait::Infinite;

  // Not signalled at first; auto-reset unless `manualReset`.
  explicit Event(bool manualReset = false) : event_(manualReset) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  bool Set() { return event_.Set(); }
  bool Reset() { return event_.Reset(); }

  // Platform::Wait::Object0 when signalled in time (an auto-reset event is then reset),
  // Platform::Wait::Timeout, or Platform::Wait::Failed. There are no I/O completion callbacks to
  // run here, so `alertable` changes nothing.
  std::uint32_t Wait(std::uint32_t milliseconds = Infinite, bool alertable = false) {
    static_cast<void>(alertable);
    return event_.Wait(milliseconds);
  }

  // A descriptor that polls readable while the event is signalled; Platform::Event::NoHandle when
  // the event could not be created.
  Handle GetHandle() const { return event_.Handle(); }

 private:
  Platform::Event event_;
};

}  // namespace Common
