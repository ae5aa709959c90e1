#pragma once
// The status bar's panes as the frame's code sees them: each pane has an id (several panes may
// share one), a kind, a width in pixels and a text; buttons and menu buttons report clicks, the
// slider its scroll events, edits their keys. Texts are measured in the bar's font. Pane indexes
// run left to right from 0. GUI thread only.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/ui/input_event.h"

namespace Platform::Ui {

class StatusBarHost {
 public:
  enum class PaneKind { Text, Button, MenuButton, Edit, Label, Slider, Spacer };
  // Slider scroll codes, as the scroll bars send them.
  enum SliderCode : int {
    kLineUp = 0,
    kLineDown,
    kPageUp,
    kPageDown,
    kThumbPosition,
    kThumbTrack,
    kTop,
    kBottom,
    kEndScroll
  };
  struct Spacing {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  virtual ~StatusBarHost() = default;

  // Appends a pane after the last; its index.
  virtual int AddPane(int id, PaneKind kind) = 0;
  virtual int GetPaneCount() const = 0;
  // The first pane with the id; -1 when there is none.
  virtual int FindPane(int id) const = 0;
  virtual int GetPaneId(int index) const = 0;
  virtual PaneKind GetPaneKind(int index) const = 0;

  virtual int GetWidth(int index) const = 0;
  virtual void SetWidth(int index, int width) = 0;
  // A stretching pane takes the room that the others leave.
  virtual void SetStretch(int index, bool stretch) = 0;
  virtual void SetPadding(int index, const Spacing& padding) = 0;
  virtual void SetMargins(int index, const Spacing& margins) = 0;
  virtual void SetBorders(int index, bool borders) = 0;
  virtual std::wstring GetText(int index) const = 0;
  virtual void SetText(int index, const std::wstring& text) = 0;
  // The selection an edit pane shows, [start, end) in characters (both at the caret when nothing
  // is selected). The edit moves its caret itself (Home, arrows, Shift with them).
  virtual void GetEditSelection(int index, std::size_t& start, std::size_t& end) const {
    start = end = GetText(index).size();
  }
  virtual void SetEditSelection(int /*index*/, std::size_t /*start*/, std::size_t /*end*/) {}
  virtual void SetTooltip(int index, const std::wstring& text) = 0;
  virtual void SetIcon(int index, int iconId) = 0;
  virtual int GetIcon(int index) const = 0;
  virtual void SetEnabled(int index, bool enabled) = 0;
  virtual void SetChecked(int index, bool checked) = 0;
  virtual void SetHidden(int index, bool hidden) = 0;
  virtual bool IsHidden(int index) const = 0;
  virtual void SetSliderPosition(int index, int position) = 0;
  virtual int GetSliderPosition(int index) const = 0;
  // The pane's left edge in the bar; panes left of it that are hidden count nothing.
  virtual int GetLeft(int index) const = 0;

  // The width of `text` in the bar's font, in pixels.
  virtual int MeasureText(const std::wstring& text) const = 0;
  // The width of the client area of the window that holds the bar.
  virtual int GetFrameClientWidth() const = 0;
  virtual void SetFontFace(const std::wstring& face) = 0;
  virtual void SetMinimumHeight(int height) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // The pane's rectangle's bottom-left corner in screen coordinates, where its menu opens.
  virtual void GetMenuPoint(int index, int& x, int& y) const = 0;

  // Set by the bar's owner.
  std::function<void(int index)> onClick;
  std::function<void(int index, int code, int position)> onSlider;
  // A key or character typed in an edit pane; true consumes it (the owner keeps the text and
  // sets it back with SetText). The edit losing the keyboard focus.
  std::function<bool(int index, const InputEvent& event)> onEditInput;
  std::function<void(int index)> onEditFocusLost;
  // The bar changed its width (it follows the frame's).
  std::function<void()> onResized;
};

}  // namespace Platform::Ui
