#pragma once
// Closes a view when the session asks this one program to close so that it can restart it (the
// end-session messages with the close-application flag alone). The session's end and SIGTERM
// close the program's windows as a user would; this answers the request when it is delivered.

#include "panekit/host/html_view_strategy_dummy.h"

namespace Panekit {

class HtmlWindowRestartManagerStrategy : public HtmlViewStrategyDummy {
 public:
  HtmlWindowRestartManagerStrategy() = default;
  HtmlWindowRestartManagerStrategy(const HtmlWindowRestartManagerStrategy&) = default;
  HtmlWindowRestartManagerStrategy& operator=(const HtmlWindowRestartManagerStrategy&) = default;

  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;
};

}  // namespace Panekit
