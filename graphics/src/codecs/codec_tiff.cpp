// TIFF through libtiff: one image of the file, the first unless asked. Black-and-white, grey and palette images
// with one sample in strips are read as they are; everything else through libtiff's RGBA
// reader, which delivers premultiplied colour. An image that declares more samples than its data
// can decode to is refused before decoding. Written LZW-compressed.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "codecs/codecs.h"
#include "codecs/tiff_library.h"
#include "pixels/gray_palette.h"

namespace Graphics {

namespace {
// Problems are reported by the return values; libtiff's messages would only go to the console.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffFile {
  TIFF* tiff = nullptr;
  TiffFile(const std::filesystem::path& path, const char* mode) {
    TIFFOpenOptions* options = Tiff().TIFFOpenOptionsAlloc();
    if (!options) return;
    Tiff().TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    Tiff().TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    tiff = Tiff().TIFFOpenExt(path.c_str(), mode, options);
    Tiff().TIFFOpenOptionsFree(options);
  }
  ~TiffFile() {
    if (tiff) Tiff().TIFFClose(tiff);
  }
  TiffFile(const TiffFile&) = delete;
  TiffFile& operator=(const TiffFile&) = delete;
};

void Require(bool ok) {
  if (!ok) ThrowFailedToLoad();
}

// One-sample images in strips: rows read as they are stored.
bool ReadPlainRows(TIFF* tiff, ImageData& image, std::uint16_t photometric) {
  const bool white = photometric == PHOTOMETRIC_MINISWHITE;
  std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max<tmsize_t>(Tiff().TIFFScanlineSize(tiff), 0)));
  if (line.size() < static_cast<std::size_t>(image.stride)) return false;
  for (int y = 0; y < image.height; ++y) {
    if (Tiff().TIFFReadScanline(tiff, line.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
    std::memcpy(image.Row(y), line.data(), static_cast<std::size_t>(image.stride));
  }
  // Grey ramps run from white here: turn the values round rather than the palette, so that the
  // palette stays the plain ramp.
  if (white) {
    for (std::uint8_t& v : image.pixels) v = static_cast<std::uint8_t>(~v);
  }
  return true;
}

// How many bytes of samples one byte of data can decode to, at most, by the compression; a
// generous bound for schemes whose runs can be longer.
std::uint64_t MostExpansion(std::uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1100;
    case COMPRESSION_LZW:
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: return 4096;
    default: return std::uint64_t{1} << 16;
  }
}

// The bytes of the image's strips or tiles that lie in the file, at most the file's size: a
// strip that several entries name holds no more.
std::uint64_t PresentBytes(TIFF* tiff, std::uint64_t fileSize) {
  const bool tiled = Tiff().TIFFIsTiled(tiff) != 0;
  std::uint64_t* offsets = nullptr;
  std::uint64_t* counts = nullptr;
  if (Tiff().TIFFGetField(tiff, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets) != 1 ||
      Tiff().TIFFGetField(tiff, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) != 1 || !offsets ||
      !counts)
    return 0;
  const std::uint32_t parts = tiled ? Tiff().TIFFNumberOfTiles(tiff) : Tiff().TIFFNumberOfStrips(tiff);
  std::uint64_t present = 0;
  for (std::uint32_t i = 0; i < parts && present < fileSize; ++i)
    if (offsets[i] < fileSize) present += std::min(counts[i], fileSize - offsets[i]);
  return std::min(present, fileSize);
}

// Whether the data in the file can hold the samples the image declares: a few bytes that declare
// millions of rows are refused before anything is allocated or decoded. Fax coding can give a
// row in one bit.
bool DataCanHold(TIFF* tiff, std::uint64_t fileSize, std::uint32_t width, std::uint32_t height, std::uint16_t bits,
                 std::uint16_t samples) {
  std::uint16_t compression = COMPRESSION_NONE;
  Tiff().TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  const std::uint64_t present = PresentBytes(tiff, fileSize);
  switch (compression) {
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: return height <= present * 8 + 8;
    default: break;
  }
  const std::uint64_t row = (std::uint64_t{width} * bits * std::max<std::uint16_t>(samples, 1) + 7) / 8;
  const std::uint64_t declared = row * height;
  const std::uint64_t expansion = MostExpansion(compression);
  return present > 0 && declared / expansion <= present;
}

// Dots per inch of the image's stated resolution; 0 when it states none.
void ReadResolution(TIFF* tiff, ImageData& image) {
  float x = 0.0f;
  float y = 0.0f;
  std::uint16_t unit = RESUNIT_INCH;
  Tiff().TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit == RESUNIT_NONE || Tiff().TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) != 1 ||
      Tiff().TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) != 1 || !(x > 0.0f) || !(y > 0.0f))
    return;
  const float perInch = unit == RESUNIT_CENTIMETER ? 2.54f : 1.0f;
  image.dpiX = x * perInch;
  image.dpiY = y * perInch;
}
}  // namespace

int CountTiffImages(const std::filesystem::path& path) {
  TiffFile file(path, "r");
  return file.tiff ? static_cast<int>(Tiff().TIFFNumberOfDirectories(file.tiff)) : 0;
}

ImageData DecodeTiff(const std::filesystem::path& path, int page) {
  TiffFile file(path, "r");
  Require(file.tiff != nullptr);
  TIFF* tiff = file.tiff;
  Require(page >= 0 && Tiff().TIFFSetDirectory(tiff, static_cast<tdir_t>(page)) == 1);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Require(Tiff().TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
          Tiff().TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1);
  std::uint16_t bits = 1;
  std::uint16_t samples = 1;
  std::uint16_t photometric = 0;
  std::uint16_t planar = PLANARCONFIG_CONTIG;
  Tiff().TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  Tiff().TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  Tiff().TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  const bool hasPhotometric = Tiff().TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) == 1;
  std::error_code sizeError;
  const std::uint64_t fileSize = std::filesystem::file_size(path, sizeError);
  Require(!sizeError && DataCanHold(tiff, fileSize, width, height, bits, samples));

  ImageData image;
  ReadResolution(tiff, image);
  const bool plain = hasPhotometric && samples == 1 && (bits == 1 || bits == 8) && !Tiff().TIFFIsTiled(tiff) &&
                     (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE ||
                      photometric == PHOTOMETRIC_PALETTE);
  if (plain) {
    AllocateImage(image, bits == 1 ? PixelFormat::Indexed1 : PixelFormat::Indexed8, width, height);
    if (photometric == PHOTOMETRIC_PALETTE) {
      std::uint16_t* red = nullptr;
      std::uint16_t* green = nullptr;
      std::uint16_t* blue = nullptr;
      Require(Tiff().TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) == 1);
      image.palette.resize(std::size_t{1} << bits);
      for (std::size_t i = 0; i < image.palette.size(); ++i) {
        image.palette[i] = 0xFF000000u | static_cast<std::uint32_t>(red[i] >> 8) << 16 |
                           static_cast<std::uint32_t>(green[i] >> 8) << 8 | static_cast<std::uint32_t>(blue[i] >> 8);
      }
    } else {
      image.palette = GrayPaletteEntries(bits);
    }
    Require(ReadPlainRows(tiff, image, photometric));
    return image;
  }

  char message[1024] = {};
  Require(Tiff().TIFFRGBAImageOK(tiff, message) == 1);
  TIFFRGBAImage reader;
  Require(Tiff().TIFFRGBAImageBegin(&reader, tiff, 0, message) == 1);
  const bool alpha = reader.alpha != 0;
  reader.req_orientation = ORIENTATION_TOPLEFT;
  std::vector<std::uint32_t> raster;
  bool ok = false;
  try {
    AllocateImage(image, alpha ? PixelFormat::PARGB32 : PixelFormat::RGB24, width, height);
    raster.resize(static_cast<std::size_t>(width) * height);
    ok = Tiff().TIFFRGBAImageGet(&reader, raster.data(), width, height) == 1;
  } catch (...) {
    Tiff().TIFFRGBAImageEnd(&reader);
    throw;
  }
  Tiff().TIFFRGBAImageEnd(&reader);
  Require(ok);
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* in = raster.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t v = in[x];
      const std::uint8_t bgra[4] = {static_cast<std::uint8_t>(TIFFGetB(v)), static_cast<std::uint8_t>(TIFFGetG(v)),
                                    static_cast<std::uint8_t>(TIFFGetR(v)), static_cast<std::uint8_t>(TIFFGetA(v))};
      std::memcpy(out + (alpha ? 4 : 3) * x, bgra, alpha ? 4 : 3);
    }
  }
  return image;
}

void EncodeTiff(const BitmapSource& source, const std::filesystem::path& path) {
  const PixelFormat::Enum format = source.GetPixelFormat();
  ImageData image;
  std::uint16_t samples = 1;
  std::uint16_t bits = 8;
  std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
  std::uint16_t extra = 0;  // the meaning of a fourth sample
  switch (format) {
    case PixelFormat::RGB24:
    case PixelFormat::RGB32:
      image = ReadImage(source, PixelFormat::RGB24);
      samples = 3;
      photometric = PHOTOMETRIC_RGB;
      break;
    case PixelFormat::ARGB32:
    case PixelFormat::PARGB32:
      image = ReadImage(source, format);
      samples = 4;
      photometric = PHOTOMETRIC_RGB;
      extra = format == PixelFormat::PARGB32 ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
      break;
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1:
      image = ReadImage(source, format);
      bits = format == PixelFormat::Indexed1 ? 1 : 8;
      photometric = PHOTOMETRIC_PALETTE;
      if (image.palette.empty()) image.palette = GrayPaletteEntries(bits);
      break;
    case PixelFormat::Gray8:
    case PixelFormat::Alpha8: image = ReadImage(source, format); break;
    case PixelFormat::Gray1:
    case PixelFormat::Alpha1:
      image = ReadImage(source, format);
      bits = 1;
      break;
    default: ThrowFailedToSave();
  }

  TiffFile file(path, "w");
  if (!file.tiff) ThrowFailedToSave();
  TIFF* tiff = file.tiff;
  bool ok = Tiff().TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width)) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height)) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
            Tiff().TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, Tiff().TIFFDefaultStripSize(tiff, 0));
  if (extra) ok = ok && Tiff().TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  if (source.GetDpiX() > 0 && source.GetDpiY() > 0) {
    ok = ok && Tiff().TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
         Tiff().TIFFSetField(tiff, TIFFTAG_XRESOLUTION, source.GetDpiX()) &&
         Tiff().TIFFSetField(tiff, TIFFTAG_YRESOLUTION, source.GetDpiY());
  }
  if (photometric == PHOTOMETRIC_PALETTE) {
    // The colour map holds 2^bits entries of 16 bits.
    const std::size_t entries = std::size_t{1} << bits;
    std::vector<std::uint16_t> red(entries), green(entries), blue(entries);
    for (std::size_t i = 0; i < entries && i < image.palette.size(); ++i) {
      red[i] = static_cast<std::uint16_t>(((image.palette[i] >> 16) & 0xFFu) * 257);
      green[i] = static_cast<std::uint16_t>(((image.palette[i] >> 8) & 0xFFu) * 257);
      blue[i] = static_cast<std::uint16_t>((image.palette[i] & 0xFFu) * 257);
    }
    ok = ok && Tiff().TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
  if (!ok) ThrowFailedToSave();
  // Samples are stored red first; our rows hold blue first.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.stride));
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(row.data(), image.Row(y), row.size());
    if (samples >= 3) {
      for (std::size_t i = 0; i + 2 < row.size(); i += samples) std::swap(row[i], row[i + 2]);
    }
    if (Tiff().TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0) ThrowFailedToSave();
  }
  if (!Tiff().TIFFFlush(tiff)) ThrowFailedToSave();
}

}  // namespace Graphics
