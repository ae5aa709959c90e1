#pragma once
// Rounds a view's two top corners (ellipses of the corner width and height); the bottom corners
// stay square. The shape is made from the window's size when the view is ready.

#include <vector>

#include "common/math/win_rect.h"
#include "panekit/host/html_view_strategy_dummy.h"

namespace Panekit {

class HtmlWindowRoundRectStrategy : public HtmlViewStrategyDummy {
 public:
  HtmlWindowRoundRectStrategy(unsigned cornerWidth, unsigned cornerHeight);
  HtmlWindowRoundRectStrategy(const HtmlWindowRoundRectStrategy&) = default;
  HtmlWindowRoundRectStrategy& operator=(const HtmlWindowRoundRectStrategy&) = default;

  // Whether the window took the shape.
  bool InitializeComplete(WindowHandle window) override;

  // The shape of a `width` × `height` window as rows and one rectangle below them.
  static std::vector<Math::RECT> Shape(int width, int height, unsigned cornerWidth, unsigned cornerHeight);

 private:
  unsigned cornerWidth_;
  unsigned cornerHeight_;
};

}  // namespace Panekit
