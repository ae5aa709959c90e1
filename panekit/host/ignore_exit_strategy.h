#pragma once
// Keeps a view open against ordinary close requests (close box, Alt+F4, the window menu): only a
// close with a non-zero word parameter, as ForceClose sends, closes it.

#include "panekit/host/html_view_strategy_dummy.h"

namespace Panekit {

class IgnoreExitStrategy : public HtmlViewStrategyDummy {
 public:
  IgnoreExitStrategy() = default;
  IgnoreExitStrategy(const IgnoreExitStrategy&) = default;
  IgnoreExitStrategy& operator=(const IgnoreExitStrategy&) = default;

  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;

  // Queues the forced close of the view of `window` (any thread; GUI thread delivers it).
  static void BeginForceClose(WindowHandle window);
  // Closes the view of `window` now. GUI thread.
  static void ForceClose(WindowHandle window);
};

}  // namespace Panekit
