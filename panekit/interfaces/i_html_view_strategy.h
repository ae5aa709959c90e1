#pragma once
// A pluggable behaviour of a view's window. The view keeps its strategies ordered by descending
// Priority (equal priorities in the order added) and offers each window message and each mouse
// event of its page to them in that order, until one consumes it.

#include "panekit/interfaces/framework_types.h"

namespace Panekit {

class IHtmlViewStrategy {
 public:
  IHtmlViewStrategy() = default;
  IHtmlViewStrategy(const IHtmlViewStrategy&) = default;
  IHtmlViewStrategy& operator=(const IHtmlViewStrategy&) = default;

  // Higher values are consulted first.
  virtual unsigned int Priority() = 0;
  // Setting *handled to 1 consumes the message; the result is then the window's answer.
  virtual MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                              MessageLParam lParam, int* handled) = 0;
  // True consumes the event.
  virtual bool DispatchHtmlMouseMessage(WindowHandle window, const Panekit::Engine::Element& element,
                                        MouseParams& params) = 0;
  // The view's window and page are ready: called when the strategy is added and again when the
  // view completes its start-up, so a strategy must take both.
  virtual bool InitializeComplete(WindowHandle window) = 0;

 protected:
  ~IHtmlViewStrategy() = default;
};

}  // namespace Panekit
