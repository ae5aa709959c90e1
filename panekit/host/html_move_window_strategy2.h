#pragma once
// Moves a frameless view by its page: the elements with the caption-area attribute answer the hit
// test as the title bar, so the window system drags the window. With `transparent`, they answer
// as transparent instead, leaving the answer to the window behind.

#include "panekit/host/html_view_strategy_dummy.h"

namespace Panekit {

class HtmlMoveWindowStrategy2 : public HtmlViewStrategyDummy {
 public:
  HtmlMoveWindowStrategy2() = default;
  HtmlMoveWindowStrategy2(bool transparent, bool showSystemMenu);
  HtmlMoveWindowStrategy2(const HtmlMoveWindowStrategy2&) = default;
  HtmlMoveWindowStrategy2& operator=(const HtmlMoveWindowStrategy2&) = default;

  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;
  MessageResult OnNcHitTest(WindowHandle window, MessageLParam lParam, int* handled);

  bool Transparent() const { return transparent_; }
  bool ShowSystemMenu() const { return showSystemMenu_; }

 private:
  bool transparent_ = false;
  bool showSystemMenu_ = true;
};

}  // namespace Panekit
