#pragma once
// One page (or one row of pages) at a time. While the current page with its gap and margins fits
// the client height the view scrolls by whole pages ("page per screen": the vertical scroll bar
// has one client height per page); otherwise it scrolls within the current page's range of the
// document offsets and on to its neighbours.

#include "main/view/layout_state.h"

namespace View {

class StateSimple : public virtual LayoutState {
 public:
  StateSimple() : LayoutState(nullptr, nullptr) {}

  bool IsAtFirstPage() override { return CurrentPage() == 1; }
  int PageAtPosition(int oldPosition, int newPosition, int code) override;
  void VerticalScroll(int oldPosition, int newPosition, int code) override;
  void DragTo(int x, int y) override;
  bool AutoScrollStep(int dx, int dy) override;

  // The 1-based page a scroll lands on: by document offset, or by whole screens with page per
  // screen.
  virtual int PageAtOffsetPosition(ViewDocument& document, int newPosition, int code) = 0;
  virtual int PageAtScreenPosition(ViewDocument& document, int oldPosition, int newPosition, int code) = 0;

  bool IsPagePerScreen() const { return pagePerScreen_; }

 protected:
  bool pagePerScreen_ = false;
};

}  // namespace View
