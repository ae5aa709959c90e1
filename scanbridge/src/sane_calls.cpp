#include "sane_calls.h"

#include <utility>

namespace Twain {
namespace {

SaneCalls MakeReal() {
  SaneCalls calls;
  calls.init = [](SANE_Int* version) { return sane_init(version, nullptr); };
  calls.exit = [] { sane_exit(); };
  calls.getDevices = [](const SANE_Device*** devices) { return sane_get_devices(devices, SANE_FALSE); };
  calls.open = [](SANE_String_Const name, SANE_Handle* handle) { return sane_open(name, handle); };
  calls.close = [](SANE_Handle handle) { sane_close(handle); };
  calls.getOptionDescriptor = [](SANE_Handle handle, SANE_Int option) {
    return sane_get_option_descriptor(handle, option);
  };
  calls.controlOption = [](SANE_Handle handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info) {
    return sane_control_option(handle, option, action, value, info);
  };
  calls.getParameters = [](SANE_Handle handle, SANE_Parameters* parameters) {
    return sane_get_parameters(handle, parameters);
  };
  calls.start = [](SANE_Handle handle) { return sane_start(handle); };
  calls.read = [](SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) {
    return sane_read(handle, data, maxLength, length);
  };
  calls.cancel = [](SANE_Handle handle) { sane_cancel(handle); };
  return calls;
}

SaneCalls& Current() {
  static SaneCalls calls = MakeReal();
  return calls;
}

template <typename Member>
void Fill(Member& member, const Member& real) {
  if (!member) member = real;
}

}  // namespace

const SaneCalls& Sane() { return Current(); }

const SaneCalls& RealSane() {
  static const SaneCalls real = MakeReal();
  return real;
}

SaneCallsOverride::SaneCallsOverride(SaneCalls calls) : previous_(Current()) {
  const SaneCalls& real = RealSane();
  Fill(calls.init, real.init);
  Fill(calls.exit, real.exit);
  Fill(calls.getDevices, real.getDevices);
  Fill(calls.open, real.open);
  Fill(calls.close, real.close);
  Fill(calls.getOptionDescriptor, real.getOptionDescriptor);
  Fill(calls.controlOption, real.controlOption);
  Fill(calls.getParameters, real.getParameters);
  Fill(calls.start, real.start);
  Fill(calls.read, real.read);
  Fill(calls.cancel, real.cancel);
  Current() = std::move(calls);
}

SaneCallsOverride::~SaneCallsOverride() { Current() = std::move(previous_); }

}  // namespace Twain
