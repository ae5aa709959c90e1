#pragma once
// The layers pane of a document as its controller sees it: the window for the docking pane, a
// rebuild of its rows (a group renamed, the document changed) and a refresh of its pictures (a
// group switched elsewhere: an action, a script). GUI thread only.

namespace Platform::Ui {
class Window;
}

namespace Controls {

class LayersPanePort {
 public:
  virtual ~LayersPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  virtual void Relayout() = 0;
  virtual void RefreshStates() = 0;
};

}  // namespace Controls
