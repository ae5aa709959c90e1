#pragma once
// The signatures pane of a document as its controller and its view see it: the window for the
// docking pane, and a rebuild after signature fields came or went, a save or a check. GUI thread
// only.

namespace Platform::Ui {
class Window;
}

namespace Controls {

class SignaturesPanePort {
 public:
  virtual ~SignaturesPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  virtual void Relayout() = 0;
};

}  // namespace Controls
