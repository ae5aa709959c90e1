#pragma once
// The engine side of a view's window: the page's document, its painting, and the window's input
// turned into element events, focus, and the form controls the layout engine does not have
// (buttons, text and password fields, check boxes, radio buttons, links). Text fields are
// platform edits kept over their element's box and in step with the element's value.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panekit/engine/html_document.h"
#include "panekit/view/html_event_params.h"
#include "platform/ui/box_painter.h"
#include "platform/ui/surface_window.h"
#include "scroll_bar_widget.h"

namespace Panekit {

class HtmlWindowEngine {
 public:
  // The owner's element procedure (group, element, parameters) and notification callback.
  using ElementProcedure = std::function<int(const Engine::Element&, unsigned group, void* params)>;
  using NotificationCallback = std::function<long(NotificationHeader&)>;

  HtmlWindowEngine(Platform::Ui::SurfaceWindow& window, ElementProcedure elementProcedure, NotificationCallback notify);
  ~HtmlWindowEngine();
  HtmlWindowEngine(const HtmlWindowEngine&) = delete;
  HtmlWindowEngine& operator=(const HtmlWindowEngine&) = delete;

  const std::shared_ptr<Engine::HtmlDocument>& Document() const { return document_; }
  // The owner is going: its procedure and callback are called no more, and the fields hide.
  void Detach();

  // Replaces the page; resources are asked for through the load-data notification. False when
  // the bytes are no page (the window then shows an empty one).
  bool LoadHtml(std::string_view html, const std::string& baseUrl);

  // A window message: input reaches the page; `handled` tells whether the page took it.
  MessageResult Process(MessageCode message, MessageWParam wParam, MessageLParam lParam, bool& handled);
  void Paint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty);
  // Lays the page out again and places the text fields.
  void Update();

  int MinWidth();
  int MinHeight(int width);
  void SetMediaVariable(const std::string& name, const std::string& value);

  Engine::Element Focused() const;
  void SetFocus(Engine::ElementId element, bool byMouse);
  // The next (or previous) control in document order after the focused one.
  void MoveFocus(bool backwards);

 private:
  enum class Control { None, Button, Text, Password, Checkbox, Radio, Link };
  struct Field;

  Engine::Element ElementOf(Engine::ElementId id) const;
  Control KindOf(Engine::ElementId id) const;
  // The nearest control at or above the element; kNoElement when none.
  Engine::ElementId ControlAt(Engine::ElementId id) const;
  std::vector<Engine::ElementId> FocusOrder() const;
  void Activate(Engine::ElementId control);
  void Notify(Engine::ElementId target, unsigned command);
  void MouseInput(MessageCode message, MessageWParam wParam, MessageLParam lParam, bool& handled);
  void KeyInput(MessageCode message, MessageWParam wParam, MessageLParam lParam, bool& handled);
  // The nearest element at or above `id` that takes the focus: a control, an element with a tab
  // index, or one whose behaviour takes keys.
  Engine::ElementId FocusableAt(Engine::ElementId id) const;
  // The window holds the mouse while an element of the page has captured it.
  void FollowCapture();
  void MakeFields();
  void PlaceFields();
  // The windows that `widget` elements host: asked for once per element, kept over the element's
  // box and shown while it is visible; released when the element leaves the page.
  void PlaceControls();
  void ReleaseControls(bool all);
  bool InPage(Engine::ElementId id) const;
  // The vertical scroll bar, shown at the right while the page is taller than the window.
  static constexpr int kBarWidth = 12;
  Math::RECT ThumbRect() const;
  bool ScrollBarInput(MessageCode message, int x, int y);
  void ScrollTo(int top);
  // The page's scroll-bar widgets each get their handler; the first one, kNoElement when none.
  void SyncScrollBars();
  Engine::ElementId FirstScrollBar();

  Platform::Ui::SurfaceWindow& window_;
  ElementProcedure elementProcedure_;
  NotificationCallback notify_;
  std::unique_ptr<Platform::Ui::BoxPainter> measure_;
  std::shared_ptr<Engine::HtmlDocument> document_;
  std::map<Engine::ElementId, std::unique_ptr<Field>> fields_;
  struct HostedControl {
    WindowHandle window = nullptr;
    std::weak_ptr<const void> life;  // the window may go before its element does
  };
  std::map<Engine::ElementId, HostedControl> controls_;
  bool placingControls_ = false;
  std::map<Engine::ElementId, std::shared_ptr<ScrollBarWidget>> scrollBars_;
  Engine::ElementId focused_ = Engine::kNoElement;
  Engine::ElementId pressed_ = Engine::kNoElement;
  Engine::ElementId hover_ = Engine::kNoElement;
  int scrollTop_ = 0;
  int pageHeight_ = 0;
  bool barShown_ = false;
  // While the thumb is dragged: the pointer's distance from the thumb's top; -1 otherwise.
  int thumbGrip_ = -1;
  // The mouse buttons down now (1 main, 2 right), and whether an element's capture holds the window's.
  unsigned buttonsDown_ = 0;
  bool elementCapture_ = false;
  // Cleared when the engine goes, so that a posted dispatch arriving later does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Panekit
