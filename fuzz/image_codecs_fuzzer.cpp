// The image import codecs over arbitrary bytes, as a user's picture file reaches them: the input
// handed to every decoder in turn (PNG, JPEG, GIF and BMP from an open stream, TIFF from a file).
// A decoder refuses what it cannot read with its "Failed to load" error; anything else is a fault.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "codecs/codecs.h"
#include "graphics/exception.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchPath() {
  std::error_code error;
  return fs::temp_directory_path(error) / ("kelo-fuzz-image-" + std::to_string(::getpid()) + ".tif");
}

void RemoveScratch() {
  std::error_code error;
  fs::remove(ScratchPath(), error);
}

// A file of this process's own, removed when it ends.
const fs::path& TiffPath() {
  static const fs::path path = [] {
    std::atexit(RemoveScratch);
    return ScratchPath();
  }();
  return path;
}

// The rows a decoded image claims must all be there.
void Check(const Graphics::ImageData& image) {
  const auto need = static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height);
  if (image.width <= 0 || image.height <= 0 || image.stride <= 0 || image.pixels.size() < need) {
    std::fprintf(stderr, "a decoded image of %dx%d, stride %d, holds %zu bytes\n", image.width, image.height,
                 image.stride, image.pixels.size());
    std::abort();
  }
}

template <typename Decode>
void FromStream(const std::uint8_t* data, std::size_t size, Decode decode) {
  if (size == 0) return;
  std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!file) return;
  try {
    Check(decode(file));
  } catch (const Graphics::Exception&) {}
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FromStream(data, size, Graphics::DecodePng);
  FromStream(data, size, Graphics::DecodeJpeg);
  FromStream(data, size, Graphics::DecodeGif);
  FromStream(data, size, Graphics::DecodeBmp);
  {
    std::ofstream out(TiffPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    Check(Graphics::DecodeTiff(TiffPath()));
  } catch (const Graphics::Exception&) {}
  return 0;
}
