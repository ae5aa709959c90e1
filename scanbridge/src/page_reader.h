#pragma once
// Reads one page from a SANE device whose scan has started, into a pixel record: grey of 1 or 8
// bits, or 24-bit colour (16-bit samples keep their high byte; a three-pass device's red, green
// and blue frames are joined). The page's size is checked against `maxBytes` before anything is
// allocated; a page of unknown length (a hand scanner) is read to its end in bounded steps.

#include <sane/sane.h>

#include <cstddef>
#include <memory>

#include "scanbridge/bitmap.h"

namespace Twain {

inline constexpr std::size_t kMaxPageBytes = std::size_t{1} << 30;

struct ScannedPage {
  SANE_Status status = SANE_STATUS_GOOD;  // GOOD when `image` holds the whole page
  std::unique_ptr<Bitmap> image;
};

// Reads to the page's end, also a page refused for its size (its bytes are dropped): SANE's reader
// threads are cancelled asynchronously by sane_cancel, and a cancel while one allocates or ends can
// leave the C library's allocator locked for the whole process, so a page in hand is never
// abandoned half read.
// The same happens at a frame's last read, which makes such a backend cancel its reader as well:
// the frame's last byte is held back until the reader thread has ended. `threadsBeforeStart` is
// the process's thread count taken before sane_start (ProcessThreadCount); without it (-1) the
// last byte is read at once.
ScannedPage ReadPage(SANE_Handle handle, std::size_t maxBytes, int threadsBeforeStart = -1);

// The number of threads of this process, -1 when it cannot be read.
int ProcessThreadCount();

}  // namespace Twain
