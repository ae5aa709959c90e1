#include "gles/egl_connection.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "base/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

bool HasExtensionName(const char* list, const char* name) {
  if (!list || !name) return false;
  const std::string_view all(list);
  const std::string_view wanted(name);
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find(' ', start);
    if (end == std::string_view::npos) end = all.size();
    if (all.substr(start, end - start) == wanted) return true;
    start = end + 1;
  }
  return false;
}

namespace {
bool IsSoftware(const EGLFunctions& egl, EGLDeviceEXT device) {
  if (!egl.QueryDeviceString) return false;
  return HasExtensionName(egl.QueryDeviceString(device, EGL_EXTENSIONS), "EGL_MESA_device_software");
}

bool TryInitialize(const EGLFunctions& egl, EGLDisplay display) {
  if (display == EGL_NO_DISPLAY) return false;
  EGLint major = 0;
  EGLint minor = 0;
  return egl.Initialize(display, &major, &minor) == EGL_TRUE;
}
}  // namespace

std::shared_ptr<EGLConnection> EGLConnection::Open(bool softwareAccepted) {
  std::shared_ptr<EGLConnection> connection(new EGLConnection());
  connection->library_ = EGLLibrary::Open();
  const EGLFunctions& egl = connection->library_->Egl();
  const char* clientExtensions = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);

  EGLDisplay display = EGL_NO_DISPLAY;
  if (egl.GetPlatformDisplay && egl.QueryDevices && HasExtensionName(clientExtensions, "EGL_EXT_platform_device")) {
    std::vector<EGLDeviceEXT> devices(16);
    EGLint count = 0;
    if (egl.QueryDevices(static_cast<EGLint>(devices.size()), devices.data(), &count) == EGL_TRUE && count > 0) {
      devices.resize(static_cast<std::size_t>(count));
      EGLDeviceEXT chosen = devices.front();
      bool hardwareFound = false;
      for (EGLDeviceEXT device : devices) {
        if (!IsSoftware(egl, device)) {
          chosen = device;
          hardwareFound = true;
          break;
        }
      }
      if (!hardwareFound && !softwareAccepted) throw Exception(ErrorText::AdapterNotSupported);
      const EGLDisplay candidate = egl.GetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, chosen, nullptr);
      if (TryInitialize(egl, candidate)) {
        display = candidate;
        connection->softwareDevice_ = IsSoftware(egl, chosen);
      }
    }
  }
  if (display == EGL_NO_DISPLAY && egl.GetPlatformDisplay &&
      HasExtensionName(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    const EGLDisplay candidate = egl.GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (TryInitialize(egl, candidate)) display = candidate;
  }
  if (display == EGL_NO_DISPLAY) {
    const EGLDisplay candidate = egl.GetDisplay(EGL_DEFAULT_DISPLAY);
    if (TryInitialize(egl, candidate)) display = candidate;
  }
  if (display == EGL_NO_DISPLAY) throw Exception(ErrorText::FailedToInitializeDirect3D);
  connection->display_ = display;
  const char* extensions = egl.QueryString(display, EGL_EXTENSIONS);
  connection->extensions_ = extensions ? extensions : "";
  return connection;
}

EGLConnection::~EGLConnection() {
  if (display_ == EGL_NO_DISPLAY) return;
  const EGLFunctions& egl = library_->Egl();
  egl.Terminate(display_);
  egl.ReleaseThread();
}

bool EGLConnection::HasExtension(const char* name) const { return HasExtensionName(extensions_.c_str(), name); }

}  // namespace Graphics
