#include "main/convert/import/image_file_xobject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codecs/dct/dct_decoder.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_indexed.h"
#include "core/content/images/core_image.h"
#include "core/content/images/xobject_image.h"
#include "core/objects/model/pdf_object_stream.h"
#include "graphics/bitmap.h"
#include "graphics/palette.h"
#include "graphics/tiff_pages.h"
#include "main/convert/import/sixteen_bit_png.h"
#include "platform/wide_path.h"

namespace Converter::Import {

namespace {

using Core::Image;

// Pixels read from the file: the picture, and its alpha when any pixel is not opaque.
struct PictureSamples {
  std::shared_ptr<Image> picture;
  std::shared_ptr<Image> alpha;
};

constexpr std::int32_t kIntentRelativeColorimetric = 1;

std::shared_ptr<Image> NewPictureImage(int width, int height, int bits, std::shared_ptr<Core::ColorSpace> space) {
  return std::make_shared<Image>(width, height, bits, std::move(space), std::vector<Image::Range>{},
                                 kIntentRelativeColorimetric, true);
}

std::shared_ptr<Image> NewAlphaImage(int width, int height) {
  return std::make_shared<Image>(width, height, 8, Core::ColorSpaceDeviceGray::Instance(), std::vector<Image::Range>{},
                                 kIntentRelativeColorimetric, false);
}

// A palette of the grey ramp of its depth (black to white, opaque): the picture is grey.
bool IsGreyRampPalette(const std::vector<std::uint32_t>& palette, int bits) {
  const std::size_t entries = std::size_t{1} << bits;
  if (palette.size() != entries) return false;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint32_t level = static_cast<std::uint32_t>(i * 255 / (entries - 1));
    if (palette[i] != (0xFF000000u | level << 16 | level << 8 | level)) return false;
  }
  return true;
}

PictureSamples SamplesOfIndexed(const Graphics::LockedData& lock, int width, int height, int bits,
                                const std::vector<std::uint32_t>& palette) {
  PictureSamples samples;
  if (IsGreyRampPalette(palette, bits)) {
    samples.picture = NewPictureImage(width, height, bits, Core::ColorSpaceDeviceGray::Instance());
  } else {
    std::vector<std::uint8_t> table;
    for (std::uint32_t entry : palette) {
      table.push_back(static_cast<std::uint8_t>(entry >> 16));
      table.push_back(static_cast<std::uint8_t>(entry >> 8));
      table.push_back(static_cast<std::uint8_t>(entry));
    }
    samples.picture = NewPictureImage(
        width, height, bits,
        std::make_shared<Core::ColorSpaceIndexed>(Core::ColorSpaceDeviceRgb::Instance(), std::move(table)));
  }
  Image& picture = *samples.picture;
  const std::size_t rowSize = picture.GetRowSize();
  std::uint8_t* out = picture.GetData(Image::kWrite);
  for (int y = 0; y < height; ++y) {
    std::copy_n(lock.data + static_cast<std::ptrdiff_t>(y) * lock.stride, rowSize,
                out + static_cast<std::size_t>(y) * rowSize);
  }
  const bool translucent =
      std::any_of(palette.begin(), palette.end(), [](std::uint32_t entry) { return entry >> 24 != 0xFFu; });
  if (!translucent) return samples;
  samples.alpha = NewAlphaImage(width, height);
  std::uint8_t* alpha = samples.alpha->GetData(Image::kWrite);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = out + static_cast<std::size_t>(y) * rowSize;
    for (int x = 0; x < width; ++x) {
      const std::size_t index = bits == 1 ? (row[x / 8] >> (7 - x % 8)) & 1u : row[x];
      const std::uint32_t entry = index < palette.size() ? palette[index] : 0xFF000000u;
      alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(entry >> 24);
    }
  }
  return samples;
}

// Rows of blue, green, red (and alpha, straight or premultiplied) bytes.
PictureSamples SamplesOfColour(const Graphics::LockedData& lock, int width, int height, int bytesPerPixel, bool alpha,
                               bool premultiplied) {
  PictureSamples samples;
  samples.picture = NewPictureImage(width, height, 8, Core::ColorSpaceDeviceRgb::Instance());
  std::uint8_t* out = samples.picture->GetData(Image::kWrite);
  std::vector<std::uint8_t> alphas;
  if (alpha) alphas.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = lock.data + static_cast<std::ptrdiff_t>(y) * lock.stride;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = in + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
      const std::size_t at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      const std::uint8_t a = alpha ? pixel[3] : 0xFF;
      for (int c = 0; c < 3; ++c) {
        std::uint32_t value = pixel[2 - c];
        if (premultiplied && a != 0xFF) value = a == 0 ? 0 : std::min<std::uint32_t>(255, (value * 255 + a / 2) / a);
        out[at * 3 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(value);
      }
      if (alpha) alphas[at] = a;
      opaque = opaque && a == 0xFF;
    }
  }
  if (!opaque) {
    samples.alpha = NewAlphaImage(width, height);
    samples.alpha->AdoptData(std::move(alphas));
  }
  return samples;
}

PictureSamples SamplesOfBitmap(Graphics::Bitmap& bitmap) {
  const auto size = bitmap.GetSize();
  const Graphics::PixelFormat::Enum format = bitmap.GetPixelFormat();
  std::vector<std::uint32_t> palette;
  if (const auto entries = bitmap.GetPalette()) {
    palette.assign(entries->GetColors(), entries->GetColors() + entries->GetColorsCount());
  }
  PictureSamples samples;
  const Graphics::LockedData lock = bitmap.Lock(nullptr, Graphics::LockMode::Read);
  switch (format) {
    case Graphics::PixelFormat::Indexed1:
    case Graphics::PixelFormat::Indexed8:
      if (!palette.empty()) {
        samples =
            SamplesOfIndexed(lock, size.width, size.height, format == Graphics::PixelFormat::Indexed1 ? 1 : 8, palette);
      }
      break;
    case Graphics::PixelFormat::RGB24: samples = SamplesOfColour(lock, size.width, size.height, 3, false, false); break;
    case Graphics::PixelFormat::RGB32: samples = SamplesOfColour(lock, size.width, size.height, 4, false, false); break;
    case Graphics::PixelFormat::ARGB32: samples = SamplesOfColour(lock, size.width, size.height, 4, true, false); break;
    case Graphics::PixelFormat::PARGB32: samples = SamplesOfColour(lock, size.width, size.height, 4, true, true); break;
    default: break;
  }
  bitmap.Unlock();
  return samples;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool StartsAsJpeg(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[3] = {};
  return in.read(head, 3) && head[0] == '\xFF' && head[1] == '\xD8' && head[2] == '\xFF';
}

// The JPEG's component count as its frame header gives it; 0 when it has none.
int JpegComponents(std::span<const std::uint8_t> bytes) {
  int components = 0;
  Core::DecodeDCTRows(
      bytes, 8,
      [&](const Core::DCTImageInfo& info) {
        components = info.components;
        return false;
      },
      [](const std::uint8_t*) {});
  return components;
}

// Whether the JPEG carries Adobe's APP14 segment before its scan: its CMYK samples are then stored
// inverted, as Adobe's programs write them (and libjpeg hands them on unchanged).
bool HasAdobeSegment(std::span<const std::uint8_t> bytes) {
  constexpr std::uint8_t kStartOfScan = 0xDA, kEndOfImage = 0xD9, kApp14 = 0xEE;
  constexpr std::string_view kAdobe = "Adobe";
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == kStartOfScan || marker == kEndOfImage) return false;
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2) return false;
    if (marker == kApp14 && length >= 2 + kAdobe.size() && at + 4 + kAdobe.size() <= bytes.size() &&
        std::equal(kAdobe.begin(), kAdobe.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)))
      return true;
    at += 2 + length;
  }
  return false;
}

// A CMYK JPEG as it is stored: its own samples in DeviceCMYK (a Decode of 1 0 per component for
// Adobe's inverted ones, as readers expect of such a stream) and its bytes kept; none when it
// does not decode whole.
std::shared_ptr<Core::XObjectImage> CmykJpeg(std::vector<std::uint8_t> bytes, float dpiX, float dpiY) {
  constexpr int kComponents = 4;
  int width = 0, height = 0;
  std::vector<std::uint8_t> samples;
  const Core::CodecResult decoded = Core::DecodeDCTRows(
      bytes, 8,
      [&](const Core::DCTImageInfo& info) {
        if (info.components != kComponents) return false;
        width = info.width;
        height = info.height;
        samples.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kComponents);
        return true;
      },
      [&](const std::uint8_t* row) { samples.insert(samples.end(), row, row + width * kComponents); });
  if (!decoded.ok || samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kComponents)
    return nullptr;
  std::vector<Image::Range> decode;
  if (HasAdobeSegment(bytes)) decode.assign(kComponents, Image::Range(1.0f, 0.0f));
  auto picture = std::make_shared<Image>(width, height, 8, Core::ColorSpaceDeviceCmyk::Instance(), std::move(decode),
                                         kIntentRelativeColorimetric, true);
  picture->AdoptData(std::move(samples));
  picture->SetResolution(dpiX, dpiY);
  auto xobject = std::make_shared<Core::XObjectImage>(picture, Core::FilterCode::DCT);
  xobject->KeepEncoded(std::move(bytes), Core::FilterCode::DCT);
  return xobject;
}

// A 16-bit PNG with its samples as stored (its alpha, when any pixel is not opaque, as an 8-bit soft
// mask); none for any other file. The file's resolution comes from the program's reading of it.
std::shared_ptr<Core::XObjectImage> SixteenBitXObject(const std::filesystem::path& path) {
  std::optional<SixteenBitPng> png = ReadSixteenBitPng(path);
  if (!png) return nullptr;
  float dpiX = 96.0f, dpiY = 96.0f;
  try {
    if (const auto bitmap = Graphics::Bitmap::LoadFromFileAtItsResolution(Platform::FromPath(path))) {
      dpiX = bitmap->GetDpiX();
      dpiY = bitmap->GetDpiY();
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  std::shared_ptr<Core::ColorSpace> space;
  if (png->colours == 1) {
    space = Core::ColorSpaceDeviceGray::Instance();
  } else {
    space = Core::ColorSpaceDeviceRgb::Instance();
  }
  auto picture = NewPictureImage(png->width, png->height, 16, std::move(space));
  picture->AdoptData(std::move(png->samples));
  picture->SetResolution(dpiX, dpiY);
  auto xobject = std::make_shared<Core::XObjectImage>(picture, Core::FilterCode::Flate);
  if (!png->alpha.empty()) {
    auto alpha = NewAlphaImage(png->width, png->height);
    alpha->AdoptData(std::move(png->alpha));
    alpha->SetResolution(dpiX, dpiY);
    xobject->SetSoftMask(std::make_shared<Core::XObjectImage>(alpha, Core::FilterCode::Flate));
  }
  return xobject;
}

}  // namespace

int ImageFileXObject::PageCount(const std::filesystem::path& path) {
  return std::max(Graphics::CountTiffPages(Platform::FromPath(path)), 1);
}

std::shared_ptr<Core::XObjectImage> ImageFileXObject::Load(const std::filesystem::path& path, int page) {
  if (page == 0) {
    if (auto deep = SixteenBitXObject(path)) return deep;
  }
  std::shared_ptr<Graphics::Bitmap> bitmap;
  try {
    const std::wstring name = Platform::FromPath(path);
    if (Graphics::CountTiffPages(name) > 0) {
      bitmap = Graphics::LoadTiffPage(name, page);
    } else if (page == 0) {
      bitmap = Graphics::Bitmap::LoadFromFileAtItsResolution(name);
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!bitmap) return nullptr;
  const PictureSamples samples = SamplesOfBitmap(*bitmap);
  if (!samples.picture) return nullptr;
  samples.picture->SetResolution(bitmap->GetDpiX(), bitmap->GetDpiY());

  if (StartsAsJpeg(path)) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    const int components = JpegComponents(bytes);
    // The bitmap of a CMYK file was turned into RGB for the screen: the file's own samples are read.
    if (components == 4) {
      if (auto xobject = CmykJpeg(std::move(bytes), bitmap->GetDpiX(), bitmap->GetDpiY())) return xobject;
    } else if (components == samples.picture->GetComponentCount()) {
      auto xobject = std::make_shared<Core::XObjectImage>(samples.picture, Core::FilterCode::DCT);
      xobject->KeepEncoded(std::move(bytes), Core::FilterCode::DCT);
      return xobject;
    }
  }
  auto xobject = std::make_shared<Core::XObjectImage>(samples.picture, Core::FilterCode::Flate);
  if (samples.alpha) {
    samples.alpha->SetResolution(bitmap->GetDpiX(), bitmap->GetDpiY());
    xobject->SetSoftMask(std::make_shared<Core::XObjectImage>(samples.alpha, Core::FilterCode::Flate));
  }
  return xobject;
}

}  // namespace Converter::Import
