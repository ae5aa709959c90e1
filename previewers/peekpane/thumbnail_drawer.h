#pragma once
// Draws the first page of a PDF file for the file manager: its crop box with /Rotate applied,
// scaled so that the longer side is `size` pixels (the shorter one rounded up, as pdftoppm
// -scale-to does), the content and the annotations on white.
//
// Only the empty user password is tried: a file that needs another gives PasswordNeeded, and the
// services record the failure rather than ask. Nothing here starts a thread: the document has no
// page loader, renderers or caret, and the page is drawn on the calling thread. The graphics
// library must be started (Graphics::Startup) before Draw.

#include <filesystem>
#include <memory>
#include <string>

namespace Graphics {
class Bitmap;
}

namespace Peekpane {

class ThumbnailDrawer {
 public:
  enum class Status { Drawn, Unreadable, PasswordNeeded, Undrawable };

  struct Result {
    Status status = Status::Unreadable;
    std::shared_ptr<Graphics::Bitmap> picture;  // only when Drawn
    std::string reason;  // what went wrong, for the error line
  };

  // `size` from 1 to kMaxSize.
  static constexpr int kMaxSize = 4096;
  static Result Draw(const std::filesystem::path& file, int size);
};

}  // namespace Peekpane
