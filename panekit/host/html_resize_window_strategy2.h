#pragma once
// Sizes a frameless view by a 3-pixel band along its edges: the band answers the hit test as the
// sizing border, so the window system runs the size loop, within the page's minimum size and the
// maximum of its root's (else its body's) max-width and max-height. The whole window is client.

#include "panekit/interfaces/i_html_view_strategy.h"

namespace Panekit {

class HtmlResizeWindowStrategy2 : public IHtmlViewStrategy {
 public:
  HtmlResizeWindowStrategy2() = default;
  HtmlResizeWindowStrategy2(const HtmlResizeWindowStrategy2&) = delete;
  HtmlResizeWindowStrategy2& operator=(const HtmlResizeWindowStrategy2&) = delete;
  virtual ~HtmlResizeWindowStrategy2() = default;

  static constexpr int kBorder = 3;

  // Before the strategies of priority 0: the border wins over caption areas.
  unsigned int Priority() override { return 100; }
  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;
  bool DispatchHtmlMouseMessage(WindowHandle, const Engine::Element&, MouseParams&) override { return false; }
  // Reads the page's sizes and gives them to the window's size loop.
  bool InitializeComplete(WindowHandle window) override;

  MessageResult OnNcHitTest(WindowHandle window, MessageLParam lParam, int* handled);

  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  // 0: no limit.
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }

 private:
  int minWidth_ = 0;
  int minHeight_ = 0;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
};

}  // namespace Panekit
