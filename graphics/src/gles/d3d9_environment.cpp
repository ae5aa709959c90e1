// The hardware branch of the library's start: EGL, a display, the device and the adapter test.

#include <cstdlib>
#include <cstring>

#include "base/error_texts.h"
#include "gles/d3d9_device.h"
#include "gles/egl_connection.h"
#include "graphics/exception.h"
#include "startup/runtime_state.h"

namespace Graphics {

namespace {
// What the back end needs: OpenGL ES 3, two render targets bound at once and textures of 2048.
constexpr int kMinimumTextureSize = 2048;
constexpr int kMinimumDrawBuffers = 2;

// A software rasteriser is no faster than our own, so it is only accepted on request (tests and
// benchmarks set the switch).
bool SoftwareGpuAllowed() {
  const char* value = std::getenv("KELO_GRAPHICS_SOFTWARE_GPU");
  return value && std::strcmp(value, "1") == 0;
}

void TestAdapter(D3D9Device& device) {
  const D3D9Device::Caps caps = device.GetCaps();
  if (caps.majorVersion < 3 || caps.maxDrawBuffers < kMinimumDrawBuffers ||
      caps.maxColorAttachments < kMinimumDrawBuffers || caps.maxTextureSize < kMinimumTextureSize ||
      (device.IsSoftwareRasterizer() && !SoftwareGpuAllowed())) {
    throw Exception(ErrorText::AdapterNotSupported);
  }
}
}  // namespace

D3D9Environment::D3D9Environment(std::shared_ptr<EGLConnection> connection, std::shared_ptr<D3D9Device> device)
    : connection_(std::move(connection)), device_(std::move(device)) {}

D3D9Environment::~D3D9Environment() {
  // The cached programs refer to the device: without this the device would outlive the library.
  if (device_) device_->ReleaseShaderCache();
}

std::shared_ptr<D3D9Device> D3D9Environment::GetDevice() const {
  if (!device_ || device_->IsUnusable()) return nullptr;
  return device_;
}

std::unique_ptr<D3D9Environment> CreateD3D9Environment() {
  std::shared_ptr<EGLConnection> connection = EGLConnection::Open(SoftwareGpuAllowed());
  std::shared_ptr<D3D9Device> device = D3D9Device::Create(connection);
  TestAdapter(*device);
  return std::make_unique<D3D9Environment>(std::move(connection), std::move(device));
}

}  // namespace Graphics
