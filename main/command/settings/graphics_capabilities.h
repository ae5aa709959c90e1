#pragma once
// What the program's start found of the drawing hardware: whether it draws with the GPU at all,
// and whether that drawing can smooth images. The drawing options show what it found. GUI thread.

namespace Command {

struct GraphicsCapabilities {
  bool hardwareDrawing = false;
  // Software drawing always smooths.
  bool imageSmoothing = false;

  // The program's one record, written once the drawing has started.
  static GraphicsCapabilities& Current();
};

}  // namespace Command
