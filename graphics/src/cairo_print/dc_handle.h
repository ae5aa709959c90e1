#pragma once
// A drawing context of the window system's pixels, held in shared form: the cairo context goes
// with the last reference, and the state it had when the handle was made is put back first, so a
// user's source or clip never outlives its use. The four ways to make one give a context over a new
// memory image, over another handle's target, over a device's pixels and over a window's pixels.

#include <memory>

#include "cairo_print/cairo_objects.h"
#include "graphics/device_pixels.h"
#include "graphics/size.h"

namespace Graphics {

class DCHandle {
 public:
  // Takes over the reference to `context`; `keepAlive` is held as long as the handle (the window
  // or device whose pixels the context draws on).
  DCHandle(cairo_t* context, std::shared_ptr<void> keepAlive);
  virtual ~DCHandle();
  DCHandle(const DCHandle&) = delete;
  DCHandle& operator=(const DCHandle&) = delete;

  cairo_t* Get() const { return context_; }

 private:
  cairo_t* context_;
  std::shared_ptr<void> keepAlive_;
};

// Each raises "CreateCompatibleDC is failed." when no context can be made.
// A new premultiplied image of `size` pixels.
std::shared_ptr<DCHandle> CreateMemoryDCHandle(const Size<int>& size);
// A new context over the target of `other`; the argument's reference is released afterwards.
std::shared_ptr<DCHandle> CreateMemoryDCHandle(std::shared_ptr<DCHandle> other);
// Over the device's pixels as they are now.
std::shared_ptr<DCHandle> CreateDeviceDCHandle(const std::shared_ptr<NativeDevice>& device);
// Over the window's pixels; also raises for a window that has been destroyed.
std::shared_ptr<DCHandle> CreateWindowDCHandle(const std::shared_ptr<NativeWindow>& window);

}  // namespace Graphics
