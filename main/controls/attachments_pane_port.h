#pragma once
// The attachments pane of a document as its controller sees it: the window for the docking pane,
// and a refill once the document's attachments were read (open) or written (save). GUI thread only.

namespace Platform::Ui {
class Window;
}

namespace Controls {

class AttachmentsPanePort {
 public:
  virtual ~AttachmentsPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  virtual void Refill() = 0;
};

}  // namespace Controls
