#pragma once
// A small free-floating note window over a program window: a coloured frame and title strip (an
// author at the left, a date at the right while both fit), a close button at the strip's top
// right and a multi-line edit below. The strip drags the window and the border resizes it; the
// window moves itself and then tells its owner, who may place it again. While inactive it is
// translucent. Placed in desktop pixels; shown without taking the focus. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/math/win_rect.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class NoteWindow : public Window {
 public:
  static constexpr int kStripHeight = 20;
  static constexpr int kCloseSize = 16;
  // The date's left edge, from the client's right edge.
  static constexpr int kDateOffset = 108;
  static constexpr int kFrameWidth = 2;
  static constexpr std::uint8_t kInactiveAlpha = 178;

  // Floats over `parent`'s top-level window; hidden until shown.
  explicit NoteWindow(Window* parent);
  ~NoteWindow() override;

  // Desktop pixels, frame included.
  void SetScreenRect(const Math::RECT& rect);
  Math::RECT ScreenRect() const;
  // Shows the window without activating it.
  void ShowInactive();

  // The frame and strip colour (0xRRGGBB); the strip's text is drawn in its inverse.
  void SetColor(std::uint32_t rgb);
  std::uint32_t Color() const;
  std::uint32_t TitleTextColor() const;
  void SetTitle(const std::wstring& author, const std::wstring& date);
  // Whether the date is drawn (author and date fit side by side).
  bool IsDateShown() const;

  // Line ends are "\n" in the edit; a "\r\n" or "\r" given becomes one.
  void SetText(const std::wstring& text);
  std::wstring Text() const;
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const;
  // Gives the edit the keyboard focus (the window is activated).
  void FocusEdit();
  bool IsActive() const;
  // The window's current constant alpha (255 while active).
  std::uint8_t Alpha() const;

  // The edit's text changed (by typing, not by SetText).
  std::function<void()> onTextChanged;
  // The edit gained or lost the keyboard focus.
  std::function<void()> onEditFocusIn;
  std::function<void()> onEditFocusOut;
  std::function<void()> onClose;
  std::function<void(bool active)> onActivate;
  // Asked when a press on the strip or the border would start a move or a resize; refused, the
  // press does nothing.
  std::function<bool()> mayMove;
  std::function<void()> onDragStart;
  // The window moved or was resized to `rect` (desktop pixels) during a drag.
  std::function<void(const Math::RECT& rect, bool sizing)> onDrag;
  std::function<void()> onDragEnd;
  // The pointer came over the strip.
  std::function<void()> onStripHover;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Where a window's client area lies in desktop pixels.
Math::RECT ClientRectOnScreen(const Window& window);
// Whether the window's top-level window is minimized.
bool IsTopLevelMinimized(const Window& window);

}  // namespace Platform::Ui
