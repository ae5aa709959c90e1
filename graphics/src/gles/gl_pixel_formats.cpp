#include "gles/gl_pixel_formats.h"

#include <cstring>

namespace Graphics {

GLPixelFormat GLFormatOf(PixelFormat::Enum format, bool bgra) {
  GLPixelFormat result;
  switch (format) {
    case PixelFormat::RGB24: result = {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3, false}; break;
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32:
      result = bgra ? GLPixelFormat{GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 4, true}
                    : GLPixelFormat{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, false};
      break;
    case PixelFormat::Alpha8:
    case PixelFormat::Indexed8:
    case PixelFormat::Gray8: result = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, true}; break;
    default: break;
  }
  return result;
}

void ToGLRow(PixelFormat::Enum format, const std::uint8_t* in, std::uint8_t* out, int count) {
  const int bytes = format == PixelFormat::RGB24 ? 3 : (PixelFormat::GetBitsPerPixel(format) == 32 ? 4 : 1);
  if (bytes == 1) {
    std::memcpy(out, in, static_cast<std::size_t>(count));
    return;
  }
  for (int x = 0; x < count; ++x, in += bytes, out += bytes) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    if (bytes == 4) out[3] = in[3];
  }
}

void FromRGBARow(PixelFormat::Enum format, const std::uint8_t* in, std::uint8_t* out, int count) {
  const int bits = PixelFormat::GetBitsPerPixel(format);
  for (int x = 0; x < count; ++x, in += 4) {
    if (bits == 8) {
      *out++ = in[0];
      continue;
    }
    *out++ = in[2];
    *out++ = in[1];
    *out++ = in[0];
    if (bits == 32) *out++ = in[3];
  }
}

}  // namespace Graphics
