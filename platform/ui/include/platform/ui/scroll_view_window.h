#pragma once
// A window with scroll bars whose content is painted by a handler into a PaintSurface. The
// viewport never scrolls by itself: scroll bar actions reach the handler as scroll codes, and the
// handler moves the content and sets the bars' positions.

#include <functional>
#include <memory>

#include "platform/ui/input_event.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

enum class ScrollBar { Horizontal = 0, Vertical = 1 };

// The Win32 scroll request codes.
namespace ScrollCode {
inline constexpr int LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, ThumbPosition = 4, ThumbTrack = 5;
inline constexpr int Top = 6, Bottom = 7, EndScroll = 8;
}  // namespace ScrollCode

struct ScrollInfo {
  int minimum = 0;
  int maximum = 0;  // the last position a page may start at is maximum - page + 1
  int page = 0;
  int position = 0;
  bool operator==(const ScrollInfo&) const = default;
};

class ScrollViewHandler {
 public:
  virtual ~ScrollViewHandler() = default;
  // Paints `dirty` (client coordinates) into `surface`, which is the client area's size.
  virtual void OnPaint(PaintSurface& surface, const Math::RECT& dirty) = 0;
  virtual void OnInput(const InputEvent&) {}
  // A scroll bar action: `code` of ScrollCode, `position` the thumb's for ThumbTrack and
  // ThumbPosition.
  virtual void OnScroll(ScrollBar, int /*code*/, int /*position*/) {}
  virtual void OnSize(int /*width*/, int /*height*/) {}
};

class ScrollViewWindow : public Window {
 public:
  // `handler` must outlive the window.
  explicit ScrollViewWindow(ScrollViewHandler& handler);
  ~ScrollViewWindow() override;

  // A range with maximum < minimum + page hides the bar. The position is clamped to the range
  // (minimum to maximum - page + 1).
  void SetScrollInfo(ScrollBar bar, const ScrollInfo& info);
  ScrollInfo GetScrollInfo(ScrollBar bar) const;
  PaintSurface& Surface();
  // Paints the invalid parts now, without waiting for the event loop (once the window is shown).
  void UpdateNow();
  // Called on every resize of the client area, before the handler's OnSize; one listener, an
  // empty function removes it.
  void SetResizeListener(std::function<void(int width, int height)> listener);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
