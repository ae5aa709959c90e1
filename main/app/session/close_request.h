#pragma once
// A request from outside to end the program (SIGTERM, SIGINT), carried out as the user would:
// the open modals are cancelled one at a time, innermost first, then the main frame is closed;
// once it has closed the event loop is left. Step runs on the GUI thread from a timer, also
// inside modal loops; Request is safe in a signal handler.

namespace Frame {
class MainFrame;
}

namespace App {

class CloseRequest {
 public:
  static void Request();
  static bool IsPending();

  // One step towards the end: cancels the innermost modal, or, with none left and a frame, closes
  // the frame (asking about unsaved documents) and quits. A close the user refuses takes the
  // request back. True once the frame has closed.
  static bool Step(Frame::MainFrame* frame);
};

}  // namespace App
