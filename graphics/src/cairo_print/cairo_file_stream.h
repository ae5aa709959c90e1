#pragma once
// Where the print back end's PDF and PostScript output goes: a file that replaces its target only
// when the document is complete (a failed or abandoned document leaves the target as it was).

#include <filesystem>

#include "cairo_print/cairo_objects.h"
#include "platform/atomic_file.h"

namespace Graphics {

class CairoFileStream {
 public:
  // Raises "Cannot create the print file" when the file cannot be started.
  explicit CairoFileStream(const std::filesystem::path& target);

  // cairo's write function; `closure` is the stream.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);

  // Moves the file in place when every write and `surface`'s finishing succeeded; false otherwise
  // (the file is then discarded). `surface` is finished here.
  bool Commit(cairo_surface_t* surface);

 private:
  Platform::AtomicFile file_;
  bool failed_ = false;
};

}  // namespace Graphics
