#pragma once
// A dialog built by the factory, run modally over its parent window.

#include "panekit/interfaces/framework_types.h"

namespace Webpane {

class IModalDialog {
 public:
  IModalDialog() = default;
  IModalDialog(const IModalDialog&) = default;
  IModalDialog& operator=(const IModalDialog&) = default;

  // Runs until the view closes; 1 accepted, 2 cancelled.
  virtual int DoModal() = 0;
  // Ends a running DoModal without changing the view's result.
  virtual void Close() = 0;
  virtual int GetDialogResult() = 0;
  virtual Panekit::WindowHandle GetWindowHandler() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;

 protected:
  ~IModalDialog() = default;
};

}  // namespace Webpane
