#include "main/convert/import/sixteen_bit_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace Converter::Import {

namespace {

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The reading itself, apart from any object with a destructor: libpng's errors jump back here.
bool ReadRows(std::FILE* file, SixteenBitPng& out, std::vector<std::uint8_t>& rows, int& channels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Volatile: it changes between the setjmp and a jump back.
  std::vector<png_bytep>* volatile pointers = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    delete pointers;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_byte depth = png_get_bit_depth(png, info);
  const png_byte type = png_get_color_type(png, info);
  const bool known = type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_GRAY_ALPHA ||
                     type == PNG_COLOR_TYPE_RGB_ALPHA;
  if (depth != 16 || !known || png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  channels = png_get_channels(png, info);
  out.colours = type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA ? 1 : 3;
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  if (out.width <= 0 || out.height <= 0 || rowBytes != static_cast<std::size_t>(out.width) * channels * 2) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  rows.resize(rowBytes * static_cast<std::size_t>(out.height));
  pointers = new std::vector<png_bytep>(static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) (*pointers)[static_cast<std::size_t>(y)] = rows.data() + rowBytes * y;
  png_read_image(png, pointers->data());
  png_read_end(png, nullptr);
  delete pointers;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<SixteenBitPng> ReadSixteenBitPng(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return std::nullopt;
  }
  std::rewind(file.get());
  SixteenBitPng out;
  std::vector<std::uint8_t> rows;
  int channels = 0;
  if (!ReadRows(file.get(), out, rows, channels)) return std::nullopt;
  const std::size_t pixels = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  const bool hasAlpha = channels > out.colours;
  if (!hasAlpha) {
    out.samples = std::move(rows);
    return out;
  }
  out.samples.resize(pixels * static_cast<std::size_t>(out.colours) * 2);
  out.alpha.resize(pixels);
  bool opaque = true;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* pixel = rows.data() + i * static_cast<std::size_t>(channels) * 2;
    std::copy(pixel, pixel + out.colours * 2, out.samples.begin() + static_cast<std::ptrdiff_t>(i * out.colours * 2));
    out.alpha[i] = pixel[out.colours * 2];
    opaque = opaque && pixel[out.colours * 2] == 0xFF && pixel[out.colours * 2 + 1] == 0xFF;
  }
  if (opaque) out.alpha.clear();
  return out;
}

}  // namespace Converter::Import
