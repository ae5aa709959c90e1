#pragma once
// A window that shows a picture with per-pixel alpha over whatever lies behind it, at one constant
// alpha for the whole window. Two forms:
// - top level (no parent): a frameless picture window. Where the X server has a compositing
//   manager the picture's alpha blends with the desktop; otherwise the window's shape is cut from
//   the pixels that are not fully transparent. Dragging the picture moves the window.
// - overlay (a parent window): a child over the parent's client area, composed by the toolkit
//   inside the parent, so its translucency needs no compositor. Windows placed on it (a bar's
//   controls) are its children and fade with it.
// Enter and Escape do nothing. GUI thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "common/math/win_rect.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class LayeredWindow : public Window {
 public:
  // `parent` null: top level, above other windows when `topmost`. Otherwise an overlay of the
  // parent (`topmost` does not apply). No window is shown yet.
  explicit LayeredWindow(Window* parent = nullptr, bool topmost = true);
  ~LayeredWindow() override;

  bool IsOverlay() const;
  bool IsTopmost() const;
  // Top level only, before it is first shown: whether the window has a task bar entry.
  void ShowInTaskbar(bool shown);
  bool IsInTaskbar() const;
  // The window's icon, from 32-bit ARGB pixels (premultiplied, rows from the top).
  void SetIcon(PaintSurface& icon);

  // The picture the window shows; the owner fills it, then calls Redraw. Its size is the window's.
  PaintSurface& Picture();
  // Draws `text` into the picture with its top-left corner at (x, y): no wrapping, no clipping,
  // the face (or the installed face that stands in for it) at `pixelSize` pixels, colour 0xAARRGGBB.
  void DrawText(const std::wstring& text, int x, int y, const std::wstring& face, int pixelSize, std::uint32_t argb);

  // Takes the picture's size and the constant alpha and pushes both to the screen; nothing when the
  // window is hidden.
  void Redraw();
  void SetAlpha(std::uint8_t alpha);
  std::uint8_t Alpha() const;
  // Whether the shape is cut from the picture (a top level without a compositing manager).
  bool IsShaped() const;
  // Whether the shape holds the window's pixel (x, y); false when the window is not shaped.
  bool ShapeContains(int x, int y) const;

  // Overlay only: places `child` (the dialog that carries a bar's controls) on the window at
  // (x, y) of its picture, above the picture; it moves and fades with the window and is handed
  // back to its owner when the window goes. The owner keeps it no longer than the window.
  void Embed(Window& child, int x, int y);

  // Top level: desktop pixels. Overlay: the parent's client pixels.
  void MoveTo(int x, int y);
  Math::RECT Rect() const;
  Math::RECT ScreenRect() const;
  bool IsPointerOver() const;

  // The pointer came over the window.
  std::function<void()> onPointerEntered;
  // The window moved (a drag of the picture among them): its new Rect().
  std::function<void(const Math::RECT&)> onMoved;

  // Whether the display has a compositing manager (false offscreen).
  static bool HasCompositor();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
