// Bitmaps to and from native handles. The handle's surface is cairo's image surface, the print
// back end's own bitmap, so a bitmap handed to the printing code goes to the device unconverted.
#include "cairo_print/native_bitmap.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_bitmap.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {

PixelFormat::Enum FormatOf(cairo_format_t format) {
  switch (format) {
    case CAIRO_FORMAT_ARGB32: return PixelFormat::PARGB32;
    case CAIRO_FORMAT_RGB24: return PixelFormat::RGB32;
    case CAIRO_FORMAT_A8: return PixelFormat::Alpha8;
    case CAIRO_FORMAT_A1: return PixelFormat::Alpha1;
    default: return PixelFormat::Undefined;
  }
}

std::uint8_t ReversedBits(std::uint8_t b) {
  b = static_cast<std::uint8_t>((b & 0xF0u) >> 4 | (b & 0x0Fu) << 4);
  b = static_cast<std::uint8_t>((b & 0xCCu) >> 2 | (b & 0x33u) << 2);
  return static_cast<std::uint8_t>((b & 0xAAu) >> 1 | (b & 0x55u) << 1);
}

}  // namespace

std::shared_ptr<Bitmap> Bitmap::GetFromNativeBitmap(NativeBitmapHandle handle) {
  cairo_surface_t* surface = handle ? handle->surface.get() : nullptr;
  if (!surface || Cairo().cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    throw Exception(ErrorText::UnsuportedPixelFormat);
  const PixelFormat::Enum format = FormatOf(Cairo().cairo_image_surface_get_format(surface));
  if (format == PixelFormat::Undefined) throw Exception(ErrorText::UnsuportedPixelFormat);
  Cairo().cairo_surface_flush(surface);
  const int width = Cairo().cairo_image_surface_get_width(surface);
  const int height = Cairo().cairo_image_surface_get_height(surface);
  const int stride = Cairo().cairo_image_surface_get_stride(surface);
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), format, 96.0f, 96.0f);
  const unsigned char* data = Cairo().cairo_image_surface_get_data(surface);
  if (width <= 0 || height <= 0 || !data) return bitmap;
  const int rowBytes = (width * PixelFormat::GetBitsPerPixel(format) + 7) / 8;
  if (format == PixelFormat::Alpha1 && std::endian::native == std::endian::little) {
    // cairo keeps one-bit pixels in the machine's word order: least significant bit first here,
    // where the library's Alpha1 starts at the most significant one.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < rowBytes; ++x)
        rows[static_cast<std::size_t>(y) * rowBytes + x] =
            ReversedBits(data[static_cast<std::ptrdiff_t>(y) * stride + x]);
    bitmap->CopyFromMemory(nullptr, rows.data(), rowBytes, rowBytes);
    return bitmap;
  }
  bitmap->CopyFromMemory(nullptr, data, stride, rowBytes);
  return bitmap;
}

NativeBitmapHandle Bitmap::GetNativeBitmap(const std::shared_ptr<Bitmap>& bitmap) {
  if (!bitmap) return nullptr;
  const std::shared_ptr<GdiBitmap> pixels = GdiBitmap::FromSource(bitmap);
  const CairoSurface& from = pixels->GetCairoSurface();
  const Size<int> size = bitmap->GetSize();
  // A format the converter cannot premultiply.
  if (!from && size.width > 0 && size.height > 0) throw Exception(ErrorText::UnsuportedPixelFormat);
  const cairo_format_t format = from ? Cairo().cairo_image_surface_get_format(from.get()) : CAIRO_FORMAT_ARGB32;
  CairoSurface copy = AdoptSurface(Cairo().cairo_image_surface_create(format, size.width, size.height));
  if (Cairo().cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) throw Exception(ErrorText::NotEnoughMemory);
  if (from) {
    // A copy of its own, even when the bitmap's back end is a cairo surface already.
    Cairo().cairo_surface_flush(from.get());
    Cairo().cairo_surface_flush(copy.get());
    const int stride = Cairo().cairo_image_surface_get_stride(from.get());
    const int copyStride = Cairo().cairo_image_surface_get_stride(copy.get());
    const unsigned char* in = Cairo().cairo_image_surface_get_data(from.get());
    unsigned char* out = Cairo().cairo_image_surface_get_data(copy.get());
    for (int y = 0; y < size.height; ++y)
      std::memcpy(out + static_cast<std::ptrdiff_t>(y) * copyStride, in + static_cast<std::ptrdiff_t>(y) * stride,
                  static_cast<std::size_t>(size.width) * 4);
    Cairo().cairo_surface_mark_dirty(copy.get());
  }
  return new NativeBitmap{std::move(copy)};
}

void Bitmap::DeleteNativeBitmap(NativeBitmapHandle handle) { delete handle; }

}  // namespace Graphics
