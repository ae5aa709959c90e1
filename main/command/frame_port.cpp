#include "main/command/frame_port.h"

#include "main/command/document_view_port.h"

namespace Command {

ActiveViewPorts FramePort::GetActiveViewPorts() {
  DocumentViewPort* view = GetActiveDocumentView();
  if (!view) return {};
  return {view, view, view, view, view, view, view};
}

}  // namespace Command
