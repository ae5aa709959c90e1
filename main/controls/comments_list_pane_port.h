#pragma once
// The comments list pane of a document as its controller and its view see it: the window for
// the docking pane, and a rebuild after an undo step added or removed comments. GUI thread only.

namespace Platform::Ui {
class Window;
}

namespace Controls {

class CommentsListPanePort {
 public:
  virtual ~CommentsListPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  virtual void Relayout() = 0;
};

}  // namespace Controls
