#pragma once
// A window whose client area a handler paints into a PaintSurface: top level or a child placed at
// a rectangle of its parent. Frameless, translucent (per-pixel alpha from the surface), tool window
// and owner are chosen at construction; the handler answers where a press lands (caption, border,
// client) so that a frameless window can still be moved and sized by the window system. GUI thread
// only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/math/win_rect.h"
#include "platform/ui/input_event.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

// Where a point of the window lies, as the window system moves and sizes it.
enum class HitArea { Client, Caption, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class SurfaceWindowHandler {
 public:
  virtual ~SurfaceWindowHandler() = default;
  // Paints `dirty` (client coordinates) into `surface`, which is the client area's size.
  virtual void OnPaint(PaintSurface& surface, const Math::RECT& dirty) = 0;
  // Keys, characters (text input), mouse and wheel.
  virtual void OnInput(const InputEvent&) {}
  virtual HitArea OnHitTest(int /*x*/, int /*y*/) { return HitArea::Client; }
  // The window system asks to close the window: the handler decides (it may Destroy its window).
  virtual void OnCloseRequest() {}
  // Shown, hidden, minimised, maximised or restored.
  virtual void OnStateChanged() {}
  virtual void OnFocusChanged(bool /*focused*/) {}
};

struct SurfaceWindowOptions {
  // A top level window's owner (it stays above it), or a child window's parent.
  Window* owner = nullptr;
  bool child = false;
  bool frameless = false;
  // Per-pixel alpha: what the surface leaves transparent shows what lies behind.
  bool translucent = false;
  // No task bar entry, a small caption where the window system draws one.
  bool toolWindow = false;
};

class SurfaceWindow : public Window {
 public:
  // `handler` must outlive the window. Nothing is shown yet.
  SurfaceWindow(SurfaceWindowHandler& handler, const SurfaceWindowOptions& options);
  ~SurfaceWindow() override;

  const SurfaceWindowOptions& Options() const;
  bool IsChild() const;
  // Makes the window a child placed in `parent`'s client area (another window's page hosts it), or
  // a top level window again for null. It keeps its handler and stays hidden until shown.
  void SetParentWindow(Window* parent);

  // Top level: desktop pixels; child: the parent's client pixels.
  void Move(int x, int y);
  void SetGeometry(const Math::RECT& rect);
  Math::RECT Geometry() const;
  // The geometry the window has when neither maximised nor minimised.
  Math::RECT NormalGeometry() const;
  // The window shows only the union of `parts` (client rectangles); the rest shows what lies
  // behind. Empty: the whole window again.
  void SetShape(const std::vector<Math::RECT>& parts);
  void SetMinimumSize(int width, int height);
  void SetMaximumSize(int width, int height);
  void SetOpacity(double opacity);
  double Opacity() const;

  void Minimize();
  void Maximize();
  void Restore();
  bool IsMinimized() const;
  bool IsMaximized() const;
  // Whether the window may be maximised (its maximise box).
  void SetMaximizable(bool allowed);
  bool IsMaximizable() const;
  void Raise();

  // The handler is no longer called (its owner is going; the window follows later).
  void DropHandler();

  PaintSurface& Surface();
  // Paints the invalid parts now (once shown).
  void UpdateNow();

  // Called after the client area changed size, with the new size.
  std::function<void(int width, int height)> onResized;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A one-line text field placed on a window over a rectangle of its client area: it edits,
// selects, shows the caret and takes the clipboard's keys itself. Masked fields show bullets.
class SurfaceEdit {
 public:
  SurfaceEdit(Window& parent, bool masked);
  ~SurfaceEdit();
  SurfaceEdit(const SurfaceEdit&) = delete;
  SurfaceEdit& operator=(const SurfaceEdit&) = delete;

  void SetGeometry(const Math::RECT& rect);
  void SetText(const std::wstring& text);
  std::wstring Text() const;
  void SetReadOnly(bool readOnly);
  // The face (a family name, or the installed face that stands in for it) at `pixelSize` pixels.
  void SetFont(const std::wstring& family, int pixelSize);
  void SetVisible(bool visible);
  void SetFocus();
  bool HasFocus() const;

  // The user changed the text.
  std::function<void(const std::wstring&)> onChanged;
  // Tab or Shift+Tab pressed in the field (true: backwards).
  std::function<void(bool)> onTab;
  std::function<void(bool)> onFocusChanged;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
