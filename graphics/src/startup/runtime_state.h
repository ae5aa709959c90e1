#pragma once
// The library's process-wide run-time state as the rest of the library reads it: the parameters
// in effect, whether the processor offers SSE2, and the hardware environment when one runs.

#include <memory>

#include "graphics/startup.h"

namespace Graphics {

class D3D9Device;

// The hardware drawing environment: its system library, device window, Direct3D object and the
// one shared device. It exists only while the library runs in Hardware mode.
class D3D9Environment {
 public:
  D3D9Environment() = default;
  D3D9Environment(const D3D9Environment&) = delete;
  D3D9Environment& operator=(const D3D9Environment&) = delete;
  ~D3D9Environment();

  // The shared device, or an empty pointer when the device can no longer be used.
  std::shared_ptr<D3D9Device> GetDevice() const;

 private:
  std::shared_ptr<D3D9Device> device_;
};

// The parameters in effect. Read without the start-up lock: they change only at a first start,
// before anything draws.
RuntimeParameters GetRuntimeParameters();

// Recorded at the first start.
bool IsSSE2Available();

// The environment while one runs, else null. Targets that ask for Hardware draw in software
// without one.
D3D9Environment* GetD3D9Environment();

}  // namespace Graphics
