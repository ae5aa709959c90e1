#pragma once
// Tells when the mouse leaves a window's client area, for window code that tracks the mouse (a
// drag that must end when the mouse goes elsewhere). Lives no longer than its window.

#include <functional>
#include <memory>

#include "common/math/integer_polygon.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class LeaveWatch {
 public:
  // `onLeave` runs on the GUI thread each time the mouse leaves the client area.
  LeaveWatch(Window& window, std::function<void()> onLeave);
  ~LeaveWatch();
  LeaveWatch(const LeaveWatch&) = delete;
  LeaveWatch& operator=(const LeaveWatch&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The screen point of a point in the window's client area.
Math::IntegerPoint ClientToScreen(const Window& window, Math::IntegerPoint point);

}  // namespace Platform::Ui
