#pragma once
// A PNG written through libpng row by row, top to bottom, into an open file. The whole-image
// encoder and the row writer both go through it, so a file written in pieces has the bytes of
// the one written at once.

#include <png.h>

#include <cstdio>
#include <vector>

namespace Graphics {

// What the header says.
struct PngOutput {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 8;
  int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  // Rows come with blue first (the library's 32- and 24-bit layouts).
  bool bgr = false;
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  double dpiX = 0.0;
  double dpiY = 0.0;
};

class PngEncoder {
 public:
  PngEncoder();
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // Each answers false when libpng failed (the file cannot be written, memory ran out); the
  // encoder is of no further use then.
  bool Start(std::FILE* file, const PngOutput& out);
  // Rows of the layout Start was given, in order.
  bool WriteRows(png_bytep* rows, std::size_t count);
  // After the last row.
  bool End();

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace Graphics
