#pragma once
// The SANE entry points the library calls. Every call goes through Sane(), so that a test can
// stand between the library and the real device (a status injected on the n-th page, a count of
// calls) for as long as a SaneCallsOverride lives; empty members call SANE itself.

#include <sane/sane.h>

#include <functional>

namespace Twain {

struct SaneCalls {
  std::function<SANE_Status(SANE_Int* version)> init = {};
  std::function<void()> exit = {};
  std::function<SANE_Status(const SANE_Device*** devices)> getDevices = {};
  std::function<SANE_Status(SANE_String_Const name, SANE_Handle* handle)> open = {};
  std::function<void(SANE_Handle handle)> close = {};
  std::function<const SANE_Option_Descriptor*(SANE_Handle handle, SANE_Int option)> getOptionDescriptor = {};
  std::function<SANE_Status(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info)>
      controlOption = {};
  std::function<SANE_Status(SANE_Handle handle, SANE_Parameters* parameters)> getParameters = {};
  std::function<SANE_Status(SANE_Handle handle)> start = {};
  std::function<SANE_Status(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)> read = {};
  std::function<void(SANE_Handle handle)> cancel = {};
};

// The calls in force: the override's members where set, SANE's own otherwise.
const SaneCalls& Sane();

// The real SANE entry points, for an override that wraps them.
const SaneCalls& RealSane();

class SaneCallsOverride {
 public:
  explicit SaneCallsOverride(SaneCalls calls);
  ~SaneCallsOverride();
  SaneCallsOverride(const SaneCallsOverride&) = delete;
  SaneCallsOverride& operator=(const SaneCallsOverride&) = delete;

 private:
  SaneCalls previous_;
};

}  // namespace Twain
