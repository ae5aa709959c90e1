#pragma once
// The page's vertical scroll bar, a "widget[type='vscrollbar']" element: a track between two
// arrows (each as long as the bar is wide, at most a quarter of it) with a thumb whose share of
// the track is the page's share of the range. A press on an arrow steps, one beside the thumb
// pages, dragging the thumb positions; each becomes a scroll command for the window's handler,
// with the bar as target. A command the handler does not take moves the bar itself. The program
// sets the range through the method kSetScrollBarValues; the position is the element's value.

#include <memory>

#include "panekit/engine/html_document.h"
#include "panekit/view/html_event_params.h"
#include "platform/ui/paint_surface.h"

namespace Panekit {

class ScrollBarWidget final : public Engine::EventHandler {
 public:
  using ElementProcedure = std::function<int(const Engine::Element&, unsigned group, void* params)>;

  struct Values {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int step = 1;
    int value = 0;
  };

  ScrollBarWidget(std::weak_ptr<Engine::HtmlDocument> document, ElementProcedure* procedure);

  unsigned Groups() const override { return Engine::kGroupMouse | Engine::kGroupMethod; }
  bool OnEvent(Engine::ElementId, const Engine::HtmlEvent&) override { return false; }
  bool OnMouse(Engine::HtmlDocument& document, Engine::ElementId self, const Engine::MouseEvent& event) override;
  bool OnCall(Engine::HtmlDocument& document, Engine::ElementId self, const std::string& name,
              std::span<const Engine::HtmlValue> arguments, Engine::HtmlValue& result) override;

  // Sends a scroll command from the bar `self`: the handler's, or else the bar's own move.
  void Command(Engine::ElementId self, unsigned command, int position);
  // Draws the bar into `box` (window pixels).
  void Paint(Platform::Ui::PaintSurface& surface, const Engine::ElementRect& box) const;
  const Values& Get() const { return values_; }

 private:
  // The highest position: the range less one page, never below the minimum.
  int Highest() const;
  void MoveTo(Engine::HtmlDocument& document, Engine::ElementId self, int value);
  struct Geometry {
    int arrow = 0, thumbTop = 0, thumbLength = 0, track = 0;
  };
  Geometry Measure(int height, int width) const;

  std::weak_ptr<Engine::HtmlDocument> document_;
  ElementProcedure* procedure_;
  Values values_;
  // While the thumb is dragged: the press's distance below the thumb's top; -1 otherwise.
  int grip_ = -1;
};

}  // namespace Panekit
