#pragma once
// The common part of every window: its id, painting requests (from any thread), size, focus, mouse
// capture, cursor and resolution. Except for Invalidate, calls belong on the GUI thread.

#include <memory>
#include <string>
#include <vector>

#include "common/math/win_rect.h"
#include "platform/ui/window_id.h"

namespace Platform::Ui {

class Window {
 public:
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowId Id() const;
  // Expires when the window is destroyed: a holder of a window it does not own checks it first.
  std::weak_ptr<const void> Life() const;

  // Asks for a repaint of the whole client area, or of `rect`; from any thread. A request for a
  // window destroyed meanwhile is dropped.
  void Invalidate();
  void Invalidate(const Math::RECT& rect);

  // Client area in client coordinates (left and top 0).
  Math::RECT ClientRect() const;
  void Resize(int width, int height);
  // The window's area in desktop pixels (a child's too), and whether its top level is minimised.
  Math::RECT ScreenRect() const;
  bool IsMinimizedWindow() const;
  // False while a modal run over the window keeps input from it.
  bool IsEnabled() const;
  // Takes or gives back the window's input (a job that runs over it, such as a scan).
  void SetEnabled(bool enabled);
  void Show();
  void Hide();
  bool IsVisible() const;
  void SetTitle(const std::wstring& title);
  std::wstring Title() const;

  void SetFocus();
  bool HasFocus() const;
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;
  // Shows the cursor at `index` of the CursorTable over the window.
  void SetCursor(int index);
  // Dots per inch of the screen the window is on (96 at 100 %).
  int Dpi() const;
  // The client area as it is drawn now, encoded in the image format a file-name extension names
  // ("png", "jpg", "bmp"..., any case); empty when no encoder has that name.
  std::vector<unsigned char> GrabImage(const std::string& format) const;

  // The toolkit widget (for platform/ui's own sources and its tests).
  void* NativeWidget() const;

 protected:
  Window();
  // Takes ownership of `widget` (a QWidget of platform/ui's sources); `paintTarget` receives the
  // painting requests (a scroll view's viewport), the widget itself when null.
  void Attach(void* widget, void* paintTarget = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
