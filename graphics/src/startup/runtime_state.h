#pragma once
// The library's process-wide run-time state as the rest of the library reads it: the parameters
// in effect, whether the processor offers SSE2, and the hardware environment when one runs.

#include <memory>

#include "graphics/startup.h"

namespace Graphics {

class D3D9Device;
class EGLConnection;

// The hardware drawing environment: the EGL library and display, and the one shared device over
// them. It exists only while the library runs in Hardware mode.
class D3D9Environment {
 public:
  D3D9Environment(std::shared_ptr<EGLConnection> connection, std::shared_ptr<D3D9Device> device);
  D3D9Environment(const D3D9Environment&) = delete;
  D3D9Environment& operator=(const D3D9Environment&) = delete;
  // Drops the device, then the display and the library.
  ~D3D9Environment();

  // The shared device, or an empty pointer once the device can no longer be used: the library
  // never makes a second one, so Hardware targets draw in software until the next start.
  std::shared_ptr<D3D9Device> GetDevice() const;

 private:
  std::shared_ptr<EGLConnection> connection_;
  std::shared_ptr<D3D9Device> device_;
};

// Opens EGL, initialises a display, makes the device and tests what it offers. Raises
// Graphics::Exception when hardware drawing cannot run here ("Failed to load library", "Failed
// to initialize Direct3D", "Failed to create device", "Failed to get device caps", "Video adapter
// isn't supported"); nothing of it then stays open.
std::unique_ptr<D3D9Environment> CreateD3D9Environment();

// The parameters in effect. Read without the start-up lock: they change only at a first start,
// before anything draws.
RuntimeParameters GetRuntimeParameters();

// Recorded at the first start.
bool IsSSE2Available();

// The environment while one runs, else null. Targets that ask for Hardware draw in software
// without one.
D3D9Environment* GetD3D9Environment();

}  // namespace Graphics
