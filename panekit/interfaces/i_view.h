#pragma once
// A view: its window and the hooks its window's life calls.

#include "panekit/interfaces/framework_types.h"

namespace Panekit {

class IView {
 public:
  IView() = default;
  IView(const IView&) = default;
  IView& operator=(const IView&) = default;

  // Null before the window exists.
  virtual WindowHandle GetWindowHandler() = 0;
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;
  virtual void OnMaximized() = 0;
  virtual void OnMinimized() = 0;
  virtual void OnRestored() = 0;
  // The window received a close request.
  virtual void OnClose() = 0;
  virtual void OnDestroy() = 0;

 protected:
  // Views are owned through shared pointers of their own type, never deleted through this one.
  ~IView() = default;
};

}  // namespace Panekit
