// GIF through giflib: the first image of the file, placed on the logical screen; written as one
// image of 8-bit indices.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bitmaps/row_copy.h"
#include "codecs/codecs.h"
#include "codecs/gif_library.h"
#include "pixels/gray_palette.h"
#include "pixels/pixel_helpers.h"

namespace Graphics {

namespace {
// giflib passes its handle to the callback, and UserData holds the FILE* given to DGifOpen. At the
// end of the data fread returns a short count, which is passed on unchanged so that giflib can see
// the read failed.
int ReadFromFile(GifFileType* gif, GifByteType* buffer, int length) {
  return static_cast<int>(
      std::fread(buffer, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(gif->UserData)));
}

int WriteToFile(GifFileType* gif, const GifByteType* buffer, int length) {
  return static_cast<int>(
      std::fwrite(buffer, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(gif->UserData)));
}

struct GifReader {
  GifFileType* gif = nullptr;
  ~GifReader() {
    int error = 0;
    if (gif) Gif().DGifCloseFile(gif, &error);
  }
};

// Close() is for the successful path, where the result matters. The destructor covers exits by
// exception and ignores the result.
struct GifWriter {
  GifFileType* gif = nullptr;
  // Closing writes the trailer; a failed close is a failed save.
  bool Close() {
    int error = 0;
    const bool closed = Gif().EGifCloseFile(gif, &error) == GIF_OK;
    // Cleared whether or not the close succeeded, so the destructor does not close the same handle
    // again.
    gif = nullptr;
    return closed;
  }
  ~GifWriter() {
    int error = 0;
    if (gif) Gif().EGifCloseFile(gif, &error);
  }
};

// Owns the map made by GifMakeMapObject and frees it on every way out, including a throw from a
// later write.
struct ColorMap {
  ColorMapObject* map = nullptr;
  ~ColorMap() {
    if (map) Gif().GifFreeMapObject(map);
  }
};

// giflib reports failure by return code. Throwing here unwinds through GifReader, which closes the
// handle.
void Require(bool ok) {
  if (!ok) ThrowFailedToLoad();
}
}  // namespace

ImageData DecodeGif(std::FILE* file) {
  GifReader reader;
  int error = 0;
  reader.gif = Gif().DGifOpen(file, ReadFromFile, &error);
  Require(reader.gif != nullptr);
  GifFileType* gif = reader.gif;
  // A graphic control extension comes before the image it applies to, so its value must outlive
  // the loop iteration that reads it.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    Require(Gif().DGifGetRecordType(gif, &type) == GIF_OK);
    // Reaching the trailer here means the file holds no image at all.
    Require(type != TERMINATE_RECORD_TYPE);
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* extension = nullptr;
      // An extension is a chain of sub-blocks. It must be read until the pointer becomes null, or
      // the next record type would be read from the middle of the extension's data.
      Require(Gif().DGifGetExtension(gif, &code, &extension) == GIF_OK);
      if (code == GRAPHICS_EXT_FUNC_CODE && extension) {
        GraphicsControlBlock control;
        // The first byte is the sub-block's length and the data follows it. If several controls
        // precede the image, the last one that parses wins.
        if (Gif().DGifExtensionToGCB(extension[0], extension + 1, &control) == GIF_OK) {
          transparent = control.TransparentColor;
        }
      }
      while (extension) Require(Gif().DGifGetExtensionNext(gif, &extension) == GIF_OK);
      continue;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) break;
  }
  Require(Gif().DGifGetImageDesc(gif) == GIF_OK);
  const GifImageDesc& frame = gif->Image;
  Require(frame.Width > 0 && frame.Height > 0 && frame.Left >= 0 && frame.Top >= 0);
  // The frame's own colour table takes precedence over the file's global one.
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  Require(colors != nullptr);

  // The image is the logical screen; without a usable one, the frame's own extent.
  long long width = gif->SWidth;
  long long height = gif->SHeight;
  if (width <= 0 || height <= 0) {
    // A frame 20 wide at Left 10 gives a width of 30. The sum is formed in long long so that it
    // cannot overflow int.
    width = static_cast<long long>(frame.Left) + frame.Width;
    height = static_cast<long long>(frame.Top) + frame.Height;
  }
  ImageData image;
  AllocateImage(image, PixelFormat::Indexed8, width, height);
  image.palette.resize(static_cast<std::size_t>(std::clamp(colors->ColorCount, 0, 256)));
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    const GifColorType& c = colors->Colors[i];
    // Only the transparent entry gets alpha 0. An index outside the palette matches no entry, so
    // all stay opaque.
    const std::uint32_t alpha = static_cast<int>(i) == transparent ? 0u : 0xFFu;
    image.palette[i] =
        alpha << 24 | static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
  }
  // What the frame does not cover shows through, or has the background colour.
  const int fill = transparent != NO_TRANSPARENT_COLOR ? transparent : gif->SBackGroundColor;
  std::fill(image.pixels.begin(), image.pixels.end(), static_cast<std::uint8_t>(fill));

  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  // Decodes the next stored row and places it at frame row y. The line is read before any clipping
  // because the rows form one compressed stream: a row outside the image must still be consumed to
  // reach those after it.
  auto readRow = [&](int y) {
    Require(Gif().DGifGetLine(gif, line.data(), frame.Width) == GIF_OK);
    const long long row = static_cast<long long>(frame.Top) + y;
    if (row >= image.height || frame.Left >= image.width) return;
    // Clips on the right: a frame 20 wide at Left 90 in an image 100 wide copies 10 pixels.
    const int count =
        static_cast<int>(std::min<long long>(frame.Width, image.width - static_cast<long long>(frame.Left)));
    std::copy(line.begin(), line.begin() + count, image.Row(static_cast<int>(row)) + frame.Left);
  };
  if (frame.Interlace) {
    // Interlaced rows are stored in four passes. With a height of 10 they arrive as 0, 8, then 4,
    // then 2, 6, then 1, 3, 5, 7, 9.
    static const int kStart[] = {0, 4, 2, 1};
    static const int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) readRow(y);
    }
  } else {
    for (int y = 0; y < frame.Height; ++y) readRow(y);
  }
  return image;
}

void EncodeGif(const BitmapSource& source, std::FILE* file) {
  const PixelFormat::Enum format = source.GetPixelFormat();
  const Size<int> size = source.GetSize();
  // The file stores sizes in 16 bits.
  if (size.width > 65535 || size.height > 65535) ThrowFailedToSave();
  // 8-bit indices with their palette.
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  std::vector<std::uint32_t> palette;
  int transparent = NO_TRANSPARENT_COLOR;
  switch (format) {
    case PixelFormat::Indexed8:
    case PixelFormat::Gray8:
    case PixelFormat::Alpha8: {
      const ImageData image = ReadImage(source, format);
      for (int y = 0; y < image.height; ++y) {
        // Copied row by row because `indices` is packed at exactly size.width bytes a row,
        // whatever the image's own row spacing.
        std::copy(image.Row(y), image.Row(y) + image.width,
                  indices.begin() + static_cast<std::ptrdiff_t>(y) * size.width);
      }
      palette = format == PixelFormat::Indexed8 && !image.palette.empty() ? image.palette : GrayPaletteEntries(8);
      break;
    }
    case PixelFormat::Indexed1:
    case PixelFormat::Gray1:
    case PixelFormat::Alpha1: {
      const ImageData image = ReadImage(source, format);
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
          indices[static_cast<std::size_t>(y) * size.width + x] = (image.Row(y)[x >> 3] >> (7 - (x & 7))) & 1u;
        }
      }
      palette = format == PixelFormat::Indexed1 && !image.palette.empty() ? image.palette : GrayPaletteEntries(1);
      break;
    }
    default: {
      // The 6 x 6 x 6 colour cube, entry 216 for pixels that are mostly transparent.
      const ImageData image = ReadImage(source, PixelFormat::ARGB32);
      palette.resize(217);
      for (std::uint32_t i = 0; i < 216; ++i) {
        // Red changes slowest: entry 100 has levels 2, 4, 4, giving the colour 102, 204, 204.
        palette[i] = 0xFF000000u | (i / 36 * 51) << 16 | (i / 6 % 6 * 51) << 8 | (i % 6 * 51);
      }
      palette[216] = 0;
      // Rounds a channel to the nearest of six levels, 51 apart: 25 gives 0, 26 gives 1 and 128
      // gives 3.
      auto level = [](std::uint32_t c) { return (c * 5 + 127) / 255; };
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          std::uint32_t p;
          std::memcpy(&p, image.Row(y) + 4 * x, 4);
          std::uint8_t index = 216;
          if ((p >> 24) >= 128) {
            // The largest result is 5 * 36 + 5 * 6 + 5 = 215, so an opaque pixel never lands on
            // entry 216.
            index =
                static_cast<std::uint8_t>(level((p >> 16) & 0xFF) * 36 + level((p >> 8) & 0xFF) * 6 + level(p & 0xFF));
          } else {
            transparent = 216;
          }
          indices[static_cast<std::size_t>(y) * size.width + x] = index;
        }
      }
      break;
    }
  }
  if (palette.size() > 256) palette.resize(256);
  // GIF marks a single index as transparent, so the first entry with alpha 0 is taken. Partial
  // alpha is not kept.
  if (transparent == NO_TRANSPARENT_COLOR) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      if ((palette[i] >> 24) == 0) {
        transparent = static_cast<int>(i);
        break;
      }
    }
  }
  // GIF colour tables hold a power of two entries, enough for every index used.
  std::size_t needed = std::max<std::size_t>(palette.size(), 2);
  // Pixels may use indices past the palette's end: 3 entries with a highest index of 9 need 10,
  // which becomes a table of 16. The added entries are black.
  for (std::uint8_t index : indices) needed = std::max<std::size_t>(needed, index + 1u);
  std::size_t entries = 2;
  while (entries < needed) entries *= 2;
  std::vector<GifColorType> table(entries, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) {
    table[i] = GifColorType{static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                            static_cast<GifByteType>(palette[i])};
  }

  ColorMap map;
  map.map = Gif().GifMakeMapObject(static_cast<int>(entries), table.data());
  if (!map.map) ThrowFailedToSave();
  GifWriter writer;
  int error = 0;
  writer.gif = Gif().EGifOpen(file, WriteToFile, &error);
  if (!writer.gif) ThrowFailedToSave();
  // Extension blocks belong to version 89a. The version must be set before the screen descriptor,
  // which writes the file's signature.
  Gif().EGifSetGifVersion(writer.gif, true);
  auto check = [](int result) {
    if (result != GIF_OK) ThrowFailedToSave();
  };
  check(Gif().EGifPutScreenDesc(writer.gif, size.width, size.height, 8, 0, map.map));
  // The control extension must be written before the descriptor of the image it governs.
  if (transparent != NO_TRANSPARENT_COLOR) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t length = Gif().EGifGCBToExtension(&control, extension);
    check(Gif().EGifPutExtension(writer.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
  }
  // Without a local map the image uses the screen's. It is not interlaced, so rows are written
  // from top to bottom.
  check(Gif().EGifPutImageDesc(writer.gif, 0, 0, size.width, size.height, false, nullptr));
  for (int y = 0; y < size.height; ++y) {
    check(Gif().EGifPutLine(writer.gif, indices.data() + static_cast<std::ptrdiff_t>(y) * size.width, size.width));
  }
  // Closed explicitly because the destructor would drop a failure to write the trailer.
  if (!writer.Close()) ThrowFailedToSave();
}

}  // namespace Graphics
