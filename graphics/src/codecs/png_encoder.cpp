// libpng reports errors by jumping back to the setjmp of the current call, so each call that may
// jump lives in a function that creates no object with a destructor after its setjmp.
#include "codecs/png_encoder.h"

#include <csetjmp>

#include <zlib.h>

namespace Graphics {

namespace {
void OnPngEncodeError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngEncodeWarning(png_structp, png_const_charp) {}
}  // namespace

PngEncoder::PngEncoder() {
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngEncodeError, OnPngEncodeWarning);
  if (png_) info_ = png_create_info_struct(png_);
}

PngEncoder::~PngEncoder() { png_destroy_write_struct(&png_, &info_); }

bool PngEncoder::Start(std::FILE* file, const PngOutput& out) {
  png_structp png = png_;
  png_infop info = info_;
  if (!info) return false;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, out.width, out.height, out.depth, out.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!out.palette.empty()) png_set_PLTE(png, info, out.palette.data(), static_cast<int>(out.palette.size()));
  if (!out.alphas.empty()) {
    png_set_tRNS(png, info, out.alphas.data(), static_cast<int>(out.alphas.size()), nullptr);
  }
  if (out.dpiX > 0 && out.dpiY > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(out.dpiX / 0.0254 + 0.5),
                 static_cast<png_uint_32>(out.dpiY / 0.0254 + 0.5), PNG_RESOLUTION_METER);
  }
  // The fastest deflate level and one cheap filter: a rendered page is mostly flat runs, which
  // libpng's default (level 6, trying every filter on every row) packs hardly smaller, in twice the
  // time of the whole rendering.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  if (out.bgr) png_set_bgr(png);
  return true;
}

bool PngEncoder::WriteRows(png_bytep* rows, std::size_t count) {
  png_structp png = png_;
  if (!info_) return false;
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_rows(png, rows, static_cast<png_uint_32>(count));
  return true;
}

bool PngEncoder::End() {
  png_structp png = png_;
  png_infop info = info_;
  if (!info) return false;
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

}  // namespace Graphics
