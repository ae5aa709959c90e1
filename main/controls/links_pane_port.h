#pragma once
// The links pane of a document as its controller and its view see it: the window for the docking
// pane, and a rebuild after an undo step added or removed links. GUI thread only.

namespace Platform::Ui {
class Window;
}

namespace Controls {

class LinksPanePort {
 public:
  virtual ~LinksPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  virtual void Relayout() = 0;
};

}  // namespace Controls
