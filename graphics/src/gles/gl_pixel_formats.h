#pragma once
// How each pixel format lives in a GL texture, and the row conversions between the library's
// layout (memory order blue, green, red, alpha for the 32-bit formats; blue, green, red for
// RGB24) and GL's. 32-bit formats are stored as GL_BGRA_EXT where the context can render to it,
// else as RGBA8 with red and blue swapped at the copy; the 8-bit formats use GL_R8 (alpha, grey
// or the palette index in the red channel).

#include <cstdint>

#include "gles/gl_functions.h"
#include "graphics/pixel_format.h"

namespace Graphics {

struct GLPixelFormat {
  GLenum internalFormat = 0;  // 0: the device cannot hold the format
  GLenum format = 0;
  GLenum type = GL_UNSIGNED_BYTE;
  int bytesPerPixel = 0;  // in the library's layout
  bool direct = false;  // the library's rows are GL's rows
};

GLPixelFormat GLFormatOf(PixelFormat::Enum format, bool bgra);

// `count` pixels of a library row into the format's GL upload layout (not for direct formats).
void ToGLRow(PixelFormat::Enum format, const std::uint8_t* in, std::uint8_t* out, int count);
// `count` pixels read back as RGBA bytes into a library row.
void FromRGBARow(PixelFormat::Enum format, const std::uint8_t* in, std::uint8_t* out, int count);

}  // namespace Graphics
