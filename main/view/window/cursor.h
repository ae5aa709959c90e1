#pragma once
// The one process-wide table of the document views' mouse cursors, addressed by index: 0 arrow,
// 1 four-way move, 2 text beam, 3 cross, 4 system hand, 5 open hand, 6 grabbing hand, 7 pointing
// hand, 8 destination cross-hair, 9 pencil, 10 stamp, 11 pen, 12 rotation and 13 to 20 resize,
// the last two turned to the handle's angle. Pictures 5 to 11 and the two turned images are our
// own, drawn at first use; turned cursors are kept per angle. GUI thread only.

#include <cstdint>
#include <map>
#include <utility>

#include "platform/ui/cursor_picture.h"

namespace Platform::Ui {
class Window;
}

namespace View {

class Cursor {
 public:
  static constexpr int kCount = 21;
  static constexpr int kRotate = 12;

  static Cursor& Instance();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // The window the cursor is shown over (the view under the mouse); null shows nowhere.
  void SetWindow(Platform::Ui::Window* window) { window_ = window; }
  Platform::Ui::Window* GetWindow() const { return window_; }

  // Records the index; shows it unless it is one of the turned shapes 12 to 20.
  void SetShape(int index);
  // Shows the shape, turned by `degrees` for 12 to 20; the same index and angle again does nothing.
  void SetShapeRotated(int index, float degrees);
  // Shows the current shape again (the window asks for its cursor).
  void Reapply();

  int GetCurrentIndex() const { return index_; }
  float GetAngle() const { return angle_; }
  // How many turned cursors were built (each angle once).
  int GetBuildCount() const { return builds_; }

  // One of the table's pictures (5 to 11; empty for the system ones), 32 x 32.
  static Platform::Ui::CursorPicture Picture(int index);
  // The rotation (12) or resize (13 to 20) image, 16 x 16 at 96 dpi scaled to `dpi`, turned about
  // its centre by `degrees`.
  static Platform::Ui::CursorPicture BuildTurned(int index, float degrees, int dpi);

 private:
  Cursor() = default;
  void Show(int index);
  void ShowTurned(int index, float degrees);

  Platform::Ui::Window* window_ = nullptr;
  int index_ = 0;
  float angle_ = 0;
  int builds_ = 0;
  std::map<int, Platform::Ui::CursorPicture> pictures_;
  std::map<std::pair<bool, float>, Platform::Ui::CursorPicture> turned_;
};

}  // namespace View
