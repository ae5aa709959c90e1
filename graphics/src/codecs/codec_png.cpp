// PNG through libpng. libpng reports errors by jumping back to the setjmp of the current call, so
// each jumping part lives in a function that creates no object with a destructor after its
// setjmp: everything it fills is prepared by its caller. Writing goes through PngEncoder.
#include <png.h>
#include <cmath>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

#include "codecs/codecs.h"
#include "codecs/png_encoder.h"
#include "pixels/gray_palette.h"

namespace Graphics {

namespace {
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngReader() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// What the header says and how the rows will be delivered.
struct PngLayout {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  PixelFormat::Enum format = PixelFormat::Undefined;
  std::vector<std::uint32_t> palette;
  float dpiX = 0.0f;
  float dpiY = 0.0f;
};

// Dots per inch of a pHYs count per metre. Whole metres hold no whole inch count, so 96 dpi is
// stored as 3780 per metre: a count that a whole dpi rounds to gives that whole dpi back.
float InchResolution(png_uint_32 perMetre) {
  const double dpi = perMetre * 0.0254;
  const double whole = std::round(dpi);
  if (whole > 0 && static_cast<png_uint_32>(whole / 0.0254 + 0.5) == perMetre) return static_cast<float>(whole);
  return static_cast<float>(dpi);
}

bool ReadPngHeader(PngReader& reader, std::FILE* file, PngLayout& layout) {
  png_structp png = reader.png;
  png_infop info = reader.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  int depth = 0;
  int colorType = 0;
  int interlace = 0;
  png_get_IHDR(png, info, &layout.width, &layout.height, &depth, &colorType, &interlace, nullptr, nullptr);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_uint_32 perMetreX = 0;
  png_uint_32 perMetreY = 0;
  int unit = PNG_RESOLUTION_UNKNOWN;
  // Only a metric pHYs gives a resolution; the unknown unit gives the aspect ratio alone.
  if (png_get_pHYs(png, info, &perMetreX, &perMetreY, &unit) != 0 && unit == PNG_RESOLUTION_METER && perMetreX > 0 &&
      perMetreY > 0) {
    layout.dpiX = InchResolution(perMetreX);
    layout.dpiY = InchResolution(perMetreY);
  }
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    if (depth < 8 && depth != 1) png_set_packing(png);
    layout.format = depth == 1 ? PixelFormat::Indexed1 : PixelFormat::Indexed8;
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (transparency) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    layout.palette.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const std::uint32_t alpha = i < alphaCount ? alphas[i] : 0xFFu;
      layout.palette[static_cast<std::size_t>(i)] = alpha << 24 | static_cast<std::uint32_t>(entries[i].red) << 16 |
                                                    static_cast<std::uint32_t>(entries[i].green) << 8 | entries[i].blue;
    }
  } else if (colorType == PNG_COLOR_TYPE_GRAY && !transparency) {
    if (depth == 1) {
      layout.format = PixelFormat::Indexed1;
      layout.palette = GrayPaletteEntries(1);
    } else {
      if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
      layout.format = PixelFormat::Indexed8;
      layout.palette = GrayPaletteEntries(8);
    }
  } else {
    const bool alpha = transparency || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) {
      if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
      png_set_gray_to_rgb(png);
    }
    png_set_bgr(png);
    layout.format = alpha ? PixelFormat::ARGB32 : PixelFormat::RGB24;
  }
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadPngRows(PngReader& reader, std::size_t expectedRowBytes, png_bytepp rows) {
  png_structp png = reader.png;
  png_infop info = reader.info;
  if (setjmp(png_jmpbuf(png))) return false;
  if (png_get_rowbytes(png, info) != expectedRowBytes) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

std::vector<png_bytep> RowPointers(ImageData& image) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = image.Row(y);
  return rows;
}
}  // namespace

ImageData DecodePng(std::FILE* file) {
  PngReader reader;
  if (!reader.info) ThrowFailedToLoad();
  PngLayout layout;
  if (!ReadPngHeader(reader, file, layout)) ThrowFailedToLoad();
  ImageData image;
  AllocateImage(image, layout.format, layout.width, layout.height);
  image.palette = std::move(layout.palette);
  image.dpiX = layout.dpiX;
  image.dpiY = layout.dpiY;
  std::vector<png_bytep> rows = RowPointers(image);
  if (!ReadPngRows(reader, static_cast<std::size_t>(image.stride), rows.data())) ThrowFailedToLoad();
  return image;
}

void EncodePng(const BitmapSource& source, std::FILE* file) {
  const PixelFormat::Enum format = source.GetPixelFormat();
  PngOutput out{};
  out.dpiX = source.GetDpiX();
  out.dpiY = source.GetDpiY();
  // The format the rows are read in; palette images are read whole, as their entries are
  // worked out from every pixel.
  PixelFormat::Enum rowsFormat = format;
  ImageData image;
  switch (format) {
    case PixelFormat::RGB24:
    case PixelFormat::RGB32:
      rowsFormat = PixelFormat::RGB24;
      out.depth = 8;
      out.colorType = PNG_COLOR_TYPE_RGB;
      out.bgr = true;
      break;
    case PixelFormat::ARGB32:
    case PixelFormat::PARGB32:
      rowsFormat = PixelFormat::ARGB32;
      out.depth = 8;
      out.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
      out.bgr = true;
      break;
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1: {
      image = ReadImage(source, format);
      const int depth = format == PixelFormat::Indexed1 ? 1 : 8;
      out.depth = depth;
      out.colorType = PNG_COLOR_TYPE_PALETTE;
      if (image.palette.empty()) image.palette = GrayPaletteEntries(depth);
      // Every index a pixel uses needs an entry.
      std::size_t needed = image.palette.size();
      if (depth == 8) {
        for (std::uint8_t index : image.pixels) needed = std::max<std::size_t>(needed, index + 1u);
      } else {
        needed = std::max<std::size_t>(needed, 2);
      }
      needed = std::min<std::size_t>(needed, std::size_t{1} << depth);
      image.palette.resize(needed, 0xFF000000u);
      bool translucent = false;
      for (std::uint32_t entry : image.palette) {
        out.palette.push_back(
            {static_cast<png_byte>(entry >> 16), static_cast<png_byte>(entry >> 8), static_cast<png_byte>(entry)});
        out.alphas.push_back(static_cast<png_byte>(entry >> 24));
        translucent = translucent || (entry >> 24) != 0xFFu;
      }
      if (!translucent) out.alphas.clear();
      break;
    }
    case PixelFormat::Gray8:
    case PixelFormat::Alpha8:
      out.depth = 8;
      out.colorType = PNG_COLOR_TYPE_GRAY;
      break;
    case PixelFormat::Gray1:
    case PixelFormat::Alpha1:
      out.depth = 1;
      out.colorType = PNG_COLOR_TYPE_GRAY;
      break;
    default: ThrowFailedToSave();
  }
  const Size<int> size = source.GetSize();
  out.width = static_cast<png_uint_32>(size.width);
  out.height = static_cast<png_uint_32>(size.height);
  PngEncoder encoder;
  if (!encoder.Start(file, out)) ThrowFailedToSave();
  const bool whole = PixelFormat::IsIndexed(format);
  // Rows converted a strip at a time: a page is written without a second copy of it.
  constexpr int kStripRows = 64;
  for (int top = 0; top < size.height; top += whole ? size.height : kStripRows) {
    if (!whole) image = ReadImageRows(source, rowsFormat, top, kStripRows);
    std::vector<png_bytep> rows = RowPointers(image);
    if (!encoder.WriteRows(rows.data(), rows.size())) ThrowFailedToSave();
  }
  if (!encoder.End()) ThrowFailedToSave();
}

}  // namespace Graphics
