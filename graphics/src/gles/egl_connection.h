#pragma once
// The EGL library and the initialised display the hardware device runs on. The display is the
// first that initialises of: a device of EGL_EXT_platform_device (a hardware one before a
// software rasteriser), the surfaceless platform of Mesa, and the default display. It is
// terminated when the last holder lets go.

#include <memory>
#include <string>

#include "gles/gl_functions.h"

namespace Graphics {

class EGLConnection {
 public:
  // Raises "Failed to load library" without EGL and "Failed to initialize Direct3D" when no
  // display initialises. Without `softwareAccepted`, EGL's device list having only software
  // rasterisers raises "Adapter not supported" before any display is initialised: initialising
  // one loads the rasteriser and its compiler (tens of megabytes) for a device never used.
  static std::shared_ptr<EGLConnection> Open(bool softwareAccepted);
  ~EGLConnection();
  EGLConnection(const EGLConnection&) = delete;
  EGLConnection& operator=(const EGLConnection&) = delete;

  const std::shared_ptr<EGLLibrary>& GetLibrary() const { return library_; }
  EGLDisplay GetDisplay() const { return display_; }
  // The display's extension string.
  const std::string& GetExtensions() const { return extensions_; }
  bool HasExtension(const char* name) const;
  // The chosen EGL device says it is a software rasteriser.
  bool IsSoftwareDevice() const { return softwareDevice_; }

 private:
  EGLConnection() = default;

  std::shared_ptr<EGLLibrary> library_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  std::string extensions_;
  bool softwareDevice_ = false;
};

// Whether the space-separated `list` names `name`.
bool HasExtensionName(const char* list, const char* name);

}  // namespace Graphics
