#include "graphics/startup.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "gles/d3d9_device.h"
#include "graphics/exception.h"
#include "startup/runtime_state.h"

namespace Graphics {

namespace {
struct LibraryState {
  std::recursive_mutex lock;
  int count = 0;  // may drop below 0 after unmatched shut-downs
  std::atomic<RuntimeMode::Enum> mode{RuntimeMode::Hardware};
  std::atomic<bool> smoothImages{true};
  std::atomic<bool> sse2{false};
  std::unique_ptr<D3D9Environment> environment;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

bool ProcessorHasSSE2() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("sse2");
#else
  return false;
#endif
}

void Initialize(LibraryState& state) {
  state.sse2 = ProcessorHasSSE2();
  if (state.mode != RuntimeMode::Hardware) return;
  try {
    state.environment = CreateD3D9Environment();
  } catch (const Exception&) {
    // Any failure of the hardware start leaves nothing of it behind and the library in software.
    state.environment.reset();
    state.mode = RuntimeMode::Software;
  }
}
}  // namespace

void Startup(const RuntimeParameters& requested, RuntimeParameters* effective) {
  LibraryState& state = State();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (state.count <= 0) {
    state.mode = requested.mode;
    state.smoothImages = requested.smoothImages;
    Initialize(state);
    state.count = 0;
  }
  if (effective) *effective = GetRuntimeParameters();
  ++state.count;
}

void Shutdown() {
  LibraryState& state = State();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (state.count-- == 1) state.environment.reset();
}

RuntimeParameters GetRuntimeParameters() {
  const LibraryState& state = State();
  return RuntimeParameters{state.mode.load(), state.smoothImages.load()};
}

bool IsSSE2Available() { return State().sse2; }

std::uint64_t GetHardwareDrawCount() {
  const D3D9Environment* environment = GetD3D9Environment();
  const std::shared_ptr<D3D9Device> device = environment ? environment->GetDevice() : nullptr;
  return device ? device->GetDrawCount() : 0;
}

D3D9Environment* GetD3D9Environment() {
  LibraryState& state = State();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  return state.environment.get();
}

}  // namespace Graphics
