#pragma once
// Lets a render target learn of its window's size changes without the application forwarding
// them: a hook registers itself for one window in a process-wide registry, and the window's size
// notifications reach the hook's message handler (as the size message, 5, with the new size
// packed as width in the low and height in the high 16 bits). The handler observes; the window
// then goes on handling the change itself.

#include <cstdint>

#include "graphics/device_pixels.h"

namespace Graphics {

class WindowHook {
 public:
  static constexpr unsigned kSizeMessage = 5;

  WindowHook(const WindowHook&) = delete;
  WindowHook& operator=(const WindowHook&) = delete;

  // Passes the message to the hook of the window, if it has one. The registry's lock is not held
  // while the handler runs.
  static void Dispatch(const NativeWindow* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

 protected:
  // Registers the hook for the window (nothing for a null window). A window that has a hook
  // already refuses a second one with Graphics::Exception "Window is hooked already".
  explicit WindowHook(const NativeWindow* window);
  // Removes the registration. Not while the window may dispatch to this hook on another thread.
  ~WindowHook();

  virtual void OnWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

 private:
  const NativeWindow* window_;
};

}  // namespace Graphics
