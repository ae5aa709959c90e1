#pragma once
// What the device and window render targets draw into on this platform, in place of a device
// context or a window handle: 32-bit premultiplied ARGB pixels (0xAARRGGBB in native order) that
// the window system shows or prints as they are. The window layer implements it; the library
// never owns the memory.

#include <cstdint>

namespace Graphics {

struct DevicePixels {
  std::uint32_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next
  float dpiX = 96.0f;
  float dpiY = 96.0f;
};

class NativeDevice {
 public:
  virtual ~NativeDevice() = default;
  // The pixels now; they may move or change size between paints, never during one.
  virtual DevicePixels GetPixels() = 0;
};

class NativeWindow : public NativeDevice {
 public:
  // False once the window is destroyed.
  virtual bool IsWindow() const = 0;
  // The window layer calls this on the GUI thread whenever the window's size has changed, before
  // the window handles the change itself: the render target hooked to the window learns of it.
  void NotifySizeChanged(int width, int height);
};

}  // namespace Graphics
