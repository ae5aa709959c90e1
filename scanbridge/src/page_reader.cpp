#include "page_reader.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sane_calls.h"

namespace Twain {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 20;
// How long the last byte of a frame waits for the device's reader thread to end.
constexpr auto kReaderEndWait = std::chrono::milliseconds(500);

// Once all but the frame's last byte are read, the device's reader has written everything and is
// only finishing (freeing its buffer, ending its thread). Backends built on SANE's thread helper
// cancel that thread asynchronously at the read that completes the frame; a cancel that lands in
// the allocator leaves it locked for the process, so the read waits until the thread count is back
// where it was before the scan started. Other threads coming and going only make it wait longer,
// never without end.
void WaitForReaderEnd(int threadsBeforeStart) {
  if (threadsBeforeStart < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kReaderEndWait;
  for (;;) {
    const int now = ProcessThreadCount();
    if (now < 0 || now <= threadsBeforeStart || std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Reads and drops what is left of a frame refused for its size, so that the device's reader ends
// by itself (see ReadPage); a device that never ends is given up after a bound.
void DropFrame(SANE_Handle handle, std::size_t maxBytes) {
  std::array<std::uint8_t, 1 << 16> scratch{};
  for (std::size_t dropped = 0; dropped / 4 <= maxBytes;) {
    SANE_Int length = 0;
    if (Sane().read(handle, scratch.data(), static_cast<SANE_Int>(scratch.size()), &length) != SANE_STATUS_GOOD) return;
    dropped += static_cast<std::size_t>(std::max<SANE_Int>(length, 0));
  }
}

// Reads the frame's bytes to its end. A frame of known length is allocated once; one of unknown
// length grows by steps of a few rows, never past `maxBytes`. Only whole lines are kept.
SANE_Status ReadFrame(SANE_Handle handle, const SANE_Parameters& p, std::size_t maxBytes, int threadsBeforeStart,
                      std::vector<std::uint8_t>& data) {
  const std::size_t line = static_cast<std::size_t>(p.bytes_per_line);
  std::size_t capacity = 0;
  std::size_t step = 0;
  if (p.lines >= 0) {
    if (p.lines > 0 && line > maxBytes / static_cast<std::size_t>(p.lines)) {
      DropFrame(handle, maxBytes);
      return SANE_STATUS_NO_MEM;
    }
    capacity = line * static_cast<std::size_t>(p.lines);
  } else {
    step = std::clamp<std::size_t>(line * 64, std::size_t{1} << 16, std::size_t{8} << 20);
    if (line > maxBytes) {
      DropFrame(handle, maxBytes);
      return SANE_STATUS_NO_MEM;
    }
  }
  data.assign(capacity, 0);
  std::size_t filled = 0;
  std::array<std::uint8_t, 1 << 16> excess{};
  std::size_t dropped = 0;
  bool readerEnded = false;
  for (;;) {
    if (filled == data.size() && p.lines < 0) {
      if (data.size() >= maxBytes) {
        DropFrame(handle, maxBytes);
        return SANE_STATUS_NO_MEM;
      }
      data.resize(std::min(maxBytes, data.size() + step));
    }
    std::uint8_t* target = excess.data();
    std::size_t room = excess.size();
    if (filled < data.size()) {
      target = data.data() + filled;
      room = std::min(kReadChunk, data.size() - filled);
      if (p.lines >= 0) {
        // The last byte on its own, once the reader is done (see WaitForReaderEnd).
        if (filled + 1 == data.size()) {
          if (!readerEnded) WaitForReaderEnd(threadsBeforeStart);
          readerEnded = true;
        } else {
          room = std::min(room, data.size() - 1 - filled);
        }
      }
    }
    SANE_Int length = 0;
    const SANE_Status status = Sane().read(handle, target, static_cast<SANE_Int>(room), &length);
    if (status == SANE_STATUS_EOF) break;
    if (status != SANE_STATUS_GOOD) return status;
    const std::size_t got = static_cast<std::size_t>(std::max<SANE_Int>(length, 0));
    if (target == excess.data()) {
      // More than the device announced: dropped, but never without end.
      dropped += got;
      if (dropped > capacity) return SANE_STATUS_IO_ERROR;
    } else {
      filled += got;
    }
  }
  data.resize(filled / line * line);
  return SANE_STATUS_GOOD;
}

// One sample of a line as 8 bits: the byte itself, or the high byte of a 16-bit sample.
std::uint8_t Sample(const std::uint8_t* line, std::size_t index, int depth) {
  if (depth == 8) return line[index];
  std::uint16_t wide = 0;
  std::memcpy(&wide, line + index * 2, 2);
  return static_cast<std::uint8_t>(wide >> 8);
}

std::unique_ptr<Bitmap> NewBitmap(int width, int rows, int bitsPerPixel) {
  auto image = std::make_unique<Bitmap>();
  image->width = width;
  image->height = rows;
  image->bitsPerPixel = bitsPerPixel;
  image->bytesPerLine = bitsPerPixel == 1 ? (static_cast<std::size_t>(width) + 7) / 8
                                          : static_cast<std::size_t>(width) * (bitsPerPixel / 8);
  image->pixels.resize(image->bytesPerLine * static_cast<std::size_t>(rows));
  return image;
}

// Grey or colour from one frame that holds the whole image.
std::unique_ptr<Bitmap> FromFrame(const SANE_Parameters& p, const std::vector<std::uint8_t>& data) {
  const std::size_t line = static_cast<std::size_t>(p.bytes_per_line);
  const int rows = static_cast<int>(data.size() / line);
  const int width = p.pixels_per_line;
  const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
  if (p.depth == 1 && channels == 1) {
    auto image = NewBitmap(width, rows, 1);
    if (image->bytesPerLine > line) return nullptr;
    for (int y = 0; y < rows; ++y)
      std::memcpy(image->pixels.data() + y * image->bytesPerLine, data.data() + y * line, image->bytesPerLine);
    return image;
  }
  if (p.depth != 8 && p.depth != 16) return nullptr;
  const std::size_t samples = static_cast<std::size_t>(width) * channels;
  if (samples * (p.depth / 8) > line) return nullptr;
  auto image = NewBitmap(width, rows, channels * 8);
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* source = data.data() + y * line;
    std::uint8_t* target = image->pixels.data() + y * image->bytesPerLine;
    for (std::size_t i = 0; i < samples; ++i) target[i] = Sample(source, i, p.depth);
  }
  return image;
}

}  // namespace

int ProcessThreadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) {
      try {
        return std::stoi(line.substr(8));
      } catch (const std::exception&) {
        return -1;
      }
    }
  return -1;
}

ScannedPage ReadPage(SANE_Handle handle, std::size_t maxBytes, int threadsBeforeStart) {
  ScannedPage page;
  std::array<std::vector<std::uint8_t>, 3> planes;  // red, green, blue of a three-pass device
  std::array<bool, 3> havePlane{};
  SANE_Parameters planeParameters{};
  for (;;) {
    SANE_Parameters p{};
    page.status = Sane().getParameters(handle, &p);
    if (page.status != SANE_STATUS_GOOD) return page;
    if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0) {
      page.status = SANE_STATUS_INVAL;
      return page;
    }
    std::vector<std::uint8_t> data;
    page.status = ReadFrame(handle, p, maxBytes, threadsBeforeStart, data);
    if (page.status != SANE_STATUS_GOOD) return page;
    if (p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB) {
      page.image = FromFrame(p, data);
    } else if (p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE) {
      SANE_Parameters grey = p;
      grey.format = SANE_FRAME_GRAY;
      auto plane = FromFrame(grey, data);
      if (!plane || plane->bitsPerPixel != 8) {
        page.status = SANE_STATUS_UNSUPPORTED;
        return page;
      }
      const int index = p.format - SANE_FRAME_RED;
      planes[index] = std::move(plane->pixels);
      havePlane[index] = true;
      planeParameters = p;
    }
    if (p.last_frame) break;
    if (threadsBeforeStart >= 0) threadsBeforeStart = ProcessThreadCount();
    page.status = Sane().start(handle);
    if (page.status != SANE_STATUS_GOOD) return page;
  }
  if (havePlane[0] || havePlane[1] || havePlane[2]) {
    if (!(havePlane[0] && havePlane[1] && havePlane[2])) {
      page.status = SANE_STATUS_IO_ERROR;
      return page;
    }
    const std::size_t width = static_cast<std::size_t>(planeParameters.pixels_per_line);
    const std::size_t rows = std::min({planes[0].size(), planes[1].size(), planes[2].size()}) / width;
    // The joined page is three planes' size: under the cap too.
    if (rows > 0 && width * 3 > maxBytes / rows) {
      page.status = SANE_STATUS_NO_MEM;
      return page;
    }
    page.image = NewBitmap(static_cast<int>(width), static_cast<int>(rows), 24);
    for (std::size_t i = 0; i < width * rows; ++i)
      for (int c = 0; c < 3; ++c) page.image->pixels[i * 3 + c] = planes[c][i];
  }
  if (!page.image) page.status = SANE_STATUS_UNSUPPORTED;
  return page;
}

}  // namespace Twain
