#pragma once
// A strategy that does nothing: the base of strategies that take only some of the operations.

#include "panekit/interfaces/i_html_view_strategy.h"

namespace Panekit {

class HtmlViewStrategyDummy : public IHtmlViewStrategy {
 public:
  HtmlViewStrategyDummy() = default;
  HtmlViewStrategyDummy(const HtmlViewStrategyDummy&) = default;
  HtmlViewStrategyDummy& operator=(const HtmlViewStrategyDummy&) = default;
  virtual ~HtmlViewStrategyDummy() = default;

  unsigned int Priority() override { return 0; }
  MessageResult DispatchWindowMessage(WindowHandle, MessageCode, MessageWParam, MessageLParam, int*) override {
    return 0;
  }
  bool DispatchHtmlMouseMessage(WindowHandle, const Engine::Element&, MouseParams&) override { return false; }
  bool InitializeComplete(WindowHandle) override { return false; }
};

}  // namespace Panekit
