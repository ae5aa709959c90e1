#pragma once
// Moves a frameless view itself: a main-button press in a caption area takes the mouse capture and
// the window follows the mouse until the button is released. A maximised window dragged so is
// restored first, keeping the grab point under the cursor, scaled to the caption's restored width.
// A double click on a caption maximises or restores a window that may be maximised.

#include "panekit/interfaces/i_html_view_strategy.h"

namespace Panekit {

class HtmlMoveWindowStrategy : public IHtmlViewStrategy {
 public:
  HtmlMoveWindowStrategy() = default;
  HtmlMoveWindowStrategy(const HtmlMoveWindowStrategy&) = delete;
  HtmlMoveWindowStrategy& operator=(const HtmlMoveWindowStrategy&) = delete;
  virtual ~HtmlMoveWindowStrategy() = default;

  unsigned int Priority() override { return 0; }
  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;
  bool DispatchHtmlMouseMessage(WindowHandle window, const Engine::Element& element, MouseParams& params) override;
  bool InitializeComplete(WindowHandle) override { return false; }

  bool IsDragging() const { return dragging_; }
  void OnStopWindowDrag();

 private:
  bool OnMouseMove(int screenX, int screenY);
  void OnWindowDrag(int screenX, int screenY);
  void RestoreOrMaximize();

  WindowHandle window_ = nullptr;
  // The pressed caption's box and the grab point in page coordinates, when pressed maximised.
  int captionLeft_ = 0, captionWidth_ = 0;
  int grabX_ = 0, grabY_ = 0;
  Engine::ElementId pressed_ = Engine::kNoElement;
  int lastX_ = 0, lastY_ = 0;
  bool dragging_ = false;
};

}  // namespace Panekit
