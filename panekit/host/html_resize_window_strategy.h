#pragma once
// Sizes a frameless view itself: a main-button press on one of the page's border elements takes
// the mouse capture and moves that edge (or corner) with the mouse, never below the page's
// minimum size; an edge stopped by it follows the mouse again only once the mouse is back where
// it stopped. Maximised, the border elements collapse. Abstract: the user supplies Priority.

#include <array>
#include <string>

#include "common/math/win_rect.h"
#include "panekit/interfaces/i_html_view_strategy.h"

namespace Panekit {

class HtmlResizeWindowStrategy : public IHtmlViewStrategy {
 public:
  struct Border {
    enum Enumeration { NW = 0, NE, SE, SW, N, E, S, W, Count };
  };

  HtmlResizeWindowStrategy();
  HtmlResizeWindowStrategy(const HtmlResizeWindowStrategy&) = delete;
  HtmlResizeWindowStrategy& operator=(const HtmlResizeWindowStrategy&) = delete;
  virtual ~HtmlResizeWindowStrategy() = default;

  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;
  bool DispatchHtmlMouseMessage(WindowHandle window, const Engine::Element& element, MouseParams& params) override;
  bool InitializeComplete(WindowHandle window) override;

  std::string MainSelector() const { return mainSelector_; }
  void MainSelector(const std::string& selector) { mainSelector_ = selector; }
  void SetSelectors(Border::Enumeration border, const std::string& selector);

  bool IsResizing() const { return resizing_; }
  Border::Enumeration ActiveBorder() const { return active_; }
  void OnStopWindowDrag();

  // The edge functions: a cursor move applied to the window rectangle.
  void NWResize(Math::RECT& rect, int dx, int dy);
  void NEResize(Math::RECT& rect, int dx, int dy);
  void SEResize(Math::RECT& rect, int dx, int dy);
  void SWResize(Math::RECT& rect, int dx, int dy);
  void NResize(Math::RECT& rect, int dx, int dy);
  void EResize(Math::RECT& rect, int dx, int dy);
  void SResize(Math::RECT& rect, int dx, int dy);
  void WResize(Math::RECT& rect, int dx, int dy);

 protected:
  void OnBorderClick(Border::Enumeration border, int screenX, int screenY);
  void SetMinimumSize(int width, int height);

 private:
  using EdgeFunction = void (HtmlResizeWindowStrategy::*)(Math::RECT&, int, int);
  struct Entry {
    std::string selector;
    EdgeFunction resize;
  };

  void TopEdge(Math::RECT& rect, int dy);
  void BottomEdge(Math::RECT& rect, int dy);
  void LeftEdge(Math::RECT& rect, int dx);
  void RightEdge(Math::RECT& rect, int dx);
  void OnWindowMove(int screenX, int screenY);
  void OnSize(MessageWParam type);

  WindowHandle window_ = nullptr;
  std::string mainSelector_ = "[border], [border] > *";
  std::array<Entry, Border::Count> borders_;
  int lastX_ = 0, lastY_ = 0;
  bool resizing_ = false;
  Border::Enumeration active_ = Border::NW;
  int minWidth_ = 0, minHeight_ = 0;
  int overshootX_ = 0, overshootY_ = 0;
  bool maximized_ = false;
};

}  // namespace Panekit
