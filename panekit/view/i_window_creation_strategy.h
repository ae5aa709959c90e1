#pragma once
// Registers a view's window class and creates its window with the strategy's three style words.
// Unlike the other interfaces it may be destroyed through itself.

#include <memory>
#include <string>

#include "panekit/interfaces/framework_types.h"
#include "panekit/view/window_style.h"

namespace Panekit {

// A window class's procedure: the window, the message and its two parameters.
using WindowProcedure = MessageResult (*)(WindowHandle, MessageCode, MessageWParam, MessageLParam);
// The icon of a window class (null: none) and the cursor (an index of the CursorTable; 0: default).
using IconHandle = const void*;
using CursorHandle = int;

class IWindowCreationStrategy {
 public:
  virtual ~IWindowCreationStrategy() = default;
  virtual WindowStyle::Bits GetWndStyle() const = 0;
  virtual WindowStyle::Bits GetWndExStyle() const = 0;
  virtual WindowStyle::Bits GetWndClassStyle() const = 0;
  virtual void SetWndStyle(WindowStyle::Bits style) = 0;
  virtual void SetWndExStyle(WindowStyle::Bits style) = 0;
  virtual void SetWndClassStyle(WindowStyle::Bits style) = 0;
  // True when the class is registered (also when it already was).
  virtual bool Register(const std::wstring& className, ModuleHandle module, IconHandle icon, IconHandle iconSmall,
                        CursorHandle cursor, WindowProcedure procedure) = 0;
  // The new window, hidden, or null when the class is not registered. `handler` paints the window
  // and takes its input; the class's procedure gets the create message with `parameter` as its
  // long parameter before this returns.
  virtual std::unique_ptr<Platform::Ui::SurfaceWindow> Create(WindowHandle parent, ModuleHandle module,
                                                              const std::wstring& className, const std::wstring& title,
                                                              Platform::Ui::SurfaceWindowHandler& handler,
                                                              void* parameter) = 0;
};

}  // namespace Panekit
