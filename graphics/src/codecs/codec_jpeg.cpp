// JPEG through libjpeg. libjpeg reports errors through its error manager, which here jumps back
// to the setjmp of the current call; as with PNG, the jumping parts create no object with a
// destructor after their setjmp.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <csetjmp>
#include <vector>

#include "codecs/codecs.h"
#include "pixels/gray_palette.h"

namespace Graphics {

namespace {
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void OnJpegMessage(j_common_ptr) {}
// Warnings are ignored, except the end of the data before the end of the image: libjpeg would fill
// the missing rows with grey and call it success.
void OnJpegNotice(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnJpegError(info);
}

struct JpegDecoder {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  JpegDecoder() {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = OnJpegMessage;
    errors.manager.emit_message = OnJpegNotice;
  }
  ~JpegDecoder() { jpeg_destroy_decompress(&info); }
};

struct JpegEncoder {
  jpeg_compress_struct info{};
  JpegErrors errors{};
  JpegEncoder() {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = OnJpegMessage;
  }
  ~JpegEncoder() { jpeg_destroy_compress(&info); }
};

struct JpegLayout {
  long long width = 0;
  long long height = 0;
  J_COLOR_SPACE space = JCS_UNKNOWN;
  bool invertedCmyk = false;
  float dpiX = 0.0f;
  float dpiY = 0.0f;
};

bool ReadJpegHeader(JpegDecoder& decoder, std::FILE* file, JpegLayout& layout) {
  jpeg_decompress_struct& info = decoder.info;
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // JFIF density: unit 1 is dots per inch, 2 dots per centimetre, 0 an aspect ratio only.
  if (info.saw_JFIF_marker && info.X_density > 0 && info.Y_density > 0 &&
      (info.density_unit == 1 || info.density_unit == 2)) {
    const float perInch = info.density_unit == 1 ? 1.0f : 2.54f;
    layout.dpiX = static_cast<float>(info.X_density) * perInch;
    layout.dpiY = static_cast<float>(info.Y_density) * perInch;
  }
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; break;
    default: info.out_color_space = JCS_EXT_BGR; break;
  }
  layout.width = info.image_width;
  layout.height = info.image_height;
  layout.space = info.out_color_space;
  // Adobe's writers store CMYK inverted (0 meaning full ink).
  layout.invertedCmyk = info.saw_Adobe_marker != 0;
  return true;
}

// Reads every row into `image`; CMYK rows go through `cmyk` (4 bytes a pixel) and become BGR.
bool ReadJpegRows(JpegDecoder& decoder, ImageData& image, const JpegLayout& layout, std::uint8_t* cmyk) {
  jpeg_decompress_struct& info = decoder.info;
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_start_decompress(&info);
  if (static_cast<long long>(info.output_width) != image.width ||
      static_cast<long long>(info.output_height) != image.height) {
    return false;
  }
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW row = layout.space == JCS_CMYK ? cmyk : image.Row(y);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    if (layout.space != JCS_CMYK) continue;
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = cmyk + 4 * x;
      unsigned c = p[0], m = p[1], ye = p[2], k = p[3];
      if (!layout.invertedCmyk) {
        c = 255 - c;
        m = 255 - m;
        ye = 255 - ye;
        k = 255 - k;
      }
      // Now 255 means no ink: each colour is what its ink and black leave of white.
      out[3 * x + 0] = static_cast<std::uint8_t>(ye * k / 255);
      out[3 * x + 1] = static_cast<std::uint8_t>(m * k / 255);
      out[3 * x + 2] = static_cast<std::uint8_t>(c * k / 255);
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool WriteJpeg(JpegEncoder& encoder, std::FILE* file, const ImageData& image, bool grey, float dpiX, float dpiY) {
  jpeg_compress_struct& info = encoder.info;
  if (setjmp(encoder.errors.jump)) return false;
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 75, TRUE);
  if (dpiX > 0 && dpiY > 0 && dpiX < 65535 && dpiY < 65535) {
    info.density_unit = 1;  // dots per inch
    info.X_density = static_cast<UINT16>(dpiX + 0.5f);
    info.Y_density = static_cast<UINT16>(dpiY + 0.5f);
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}
}  // namespace

ImageData DecodeJpeg(std::FILE* file) {
  JpegDecoder decoder;
  JpegLayout layout;
  if (!ReadJpegHeader(decoder, file, layout)) ThrowFailedToLoad();
  ImageData image;
  const bool grey = layout.space == JCS_GRAYSCALE;
  AllocateImage(image, grey ? PixelFormat::Indexed8 : PixelFormat::RGB24, layout.width, layout.height);
  if (grey) image.palette = GrayPaletteEntries(8);
  image.dpiX = layout.dpiX;
  image.dpiY = layout.dpiY;
  std::vector<std::uint8_t> cmyk(layout.space == JCS_CMYK ? static_cast<std::size_t>(image.width) * 4 : 0);
  if (!ReadJpegRows(decoder, image, layout, cmyk.data())) ThrowFailedToLoad();
  return image;
}

void EncodeJpeg(const BitmapSource& source, std::FILE* file) {
  ImageData image;
  bool grey = true;
  switch (source.GetPixelFormat()) {
    case PixelFormat::Gray8:
    case PixelFormat::Alpha8: image = ReadImage(source, source.GetPixelFormat()); break;
    case PixelFormat::Gray1:
    case PixelFormat::Alpha1: image = ReadImage(source, PixelFormat::Gray8); break;
    default:
      image = ReadImage(source, PixelFormat::RGB24);
      grey = false;
      break;
  }
  JpegEncoder encoder;
  if (!WriteJpeg(encoder, file, image, grey, source.GetDpiX(), source.GetDpiY())) ThrowFailedToSave();
}

}  // namespace Graphics
