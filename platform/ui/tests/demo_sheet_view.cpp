/*
 * Paints a sheet at the offset held in scrollY and turns scroll bar events into a new offset.
 * OnScroll stores the clamped position in both the window's scroll info and scrollY, then
 * invalidates the window so that OnPaint draws from the new value.
 */
#include "demo_sheet_view.h"

#include <algorithm>

namespace UiTest {

using namespace Platform::Ui;

void DemoSheetView::OnPaint(PaintSurface& surface, const Math::RECT& dirty) {
  ++paints;
  surface.Fill(dirty, Background);
  const Math::RECT sheet = SheetRect(scrollY);
  surface.Fill(sheet, Sheet);
  surface.Frame({sheet.left - 1, sheet.top - 1, sheet.right + 1, sheet.bottom + 1}, FrameColor);
}

void DemoSheetView::OnScroll(ScrollBar bar, int code, int position) {
  if (bar != ScrollBar::Vertical || !window) return;
  ScrollInfo info = window->GetScrollInfo(bar);
  // The highest position that still shows a full page: 0 to 319 with a page of 100 gives 220. A
  // page larger than the range yields the minimum, which keeps the clamp's bounds in order.
  const int last = std::max(info.minimum, info.maximum - info.page + 1);
  switch (code) {
    case ScrollCode::LineUp: info.position -= 10; break;
    case ScrollCode::LineDown: info.position += 10; break;
    case ScrollCode::PageUp: info.position -= info.page; break;
    case ScrollCode::PageDown: info.position += info.page; break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition: info.position = position; break;
    case ScrollCode::Top: info.position = info.minimum; break;
    case ScrollCode::Bottom: info.position = last; break;
    default: return;
  }
  info.position = std::clamp(info.position, info.minimum, last);
  window->SetScrollInfo(bar, info);
  scrollY = info.position;
  window->Invalidate();
}

}  // namespace UiTest
