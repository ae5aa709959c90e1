#pragma once
// The decoded raster of an image: samples packed row by row in a PDF colour space, with the
// image dictionary's Decode array and flags, and its resolution. Pixel access, resampling
// to a lower resolution and cropping work on it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/math/rectangle.h"
#include "core/codecs/packed_bytes.h"
#include "core/content/color/color_space.h"
#include "core/content/images/sample_accessor.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

class Image {
 public:
  using Range = std::pair<float, float>;  // (minimum, maximum) of one component
  enum AccessMode : std::int32_t { kRead = 1, kWrite = 2 };
  enum ResampleMethod : std::int32_t { kSubsample = 0, kAverage = 1, kBicubic = 2 };

  Image(std::int32_t width, std::int32_t height, std::int32_t bitsPerComponent, std::shared_ptr<ColorSpace> colorSpace,
        std::vector<Range> decode = {}, std::int32_t renderingIntent = 0, bool interpolate = false,
        bool imageMask = false);
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  std::int32_t GetWidth() const { return width_; }
  std::int32_t GetHeight() const { return height_; }
  std::int32_t GetBitsPerComponent() const { return bitsPerComponent_; }
  std::int32_t GetRenderingIntent() const { return renderingIntent_; }
  bool GetInterpolate() const { return interpolate_; }
  bool IsImageMask() const { return imageMask_; }
  // Samples per pixel: 1 for an image mask (or without a colour space), else the space's count.
  std::int32_t GetComponentCount() const;

  const std::shared_ptr<ColorSpace>& GetColorSpace() const { return colorSpace_; }
  void SetColorSpace(std::shared_ptr<ColorSpace> colorSpace) { colorSpace_ = std::move(colorSpace); }
  std::vector<Range> GetDecode() const { return decode_; }
  // The Decode list, or else (0, 2^bpc - 1) for an Indexed space and each component's range
  // for any other.
  std::vector<Range> GetDecodeRanges() const;

  // The pixel data, allocated (zero-filled) on first use; records how it is used.
  std::uint8_t* GetData(AccessMode mode);
  std::int32_t GetAccessMode() const { return accessMode_; }
  // Takes the bytes over as the pixel data (no copy), cut or zero-padded to the data size.
  void AdoptData(std::vector<std::uint8_t> bytes);
  // Height × row size. Raises std::length_error when that cannot be held in memory.
  std::size_t GetDataSize() const;
  std::size_t GetRowSize() const;

  void SetResolution(float x, float y) {
    resolutionX_ = x;
    resolutionY_ = y;
  }
  float GetResolutionX() const { return resolutionX_; }
  float GetResolutionY() const { return resolutionY_; }

  // The decoded components of one pixel (coordinates outside the image are clamped to it).
  std::vector<float> GetPixel(std::int32_t x, std::int32_t y) const;
  // Stores the components of one pixel, each clamped to its range first; coordinates
  // outside the image change nothing.
  void SetPixel(std::int32_t x, std::int32_t y, const std::vector<float>& values);

  // Data kept in a file: the file is deleted with the image.
  void SetTemporaryFile(std::filesystem::path path) { temporaryFile_ = std::move(path); }
  const std::filesystem::path& GetTemporaryFile() const { return temporaryFile_; }

  // A new image at the given resolution, never above the image's own (nearest sample, area
  // average or bicubic B-spline by `method`; any other value averages). Null for no image.
  static std::shared_ptr<Image> Resample(const std::shared_ptr<Image>& image, float resolutionX, float resolutionY,
                                         std::int32_t method);
  // The part of the image given as fractions of its width and height (left, top, right,
  // bottom), kept inside the image. Null for no image.
  static std::shared_ptr<Image> Crop(const std::shared_ptr<Image>& image, const Math::Rectangle& fractions);

  // Conversions to and from the imaging library's bitmaps (core_image_convert.cpp).
  // (minimum, maximum) of raw samples, one pair per component, from a Mask array.
  using ColorKeys = std::vector<std::pair<std::uint16_t, std::uint16_t>>;
  // The image as a bitmap for drawing, of its size and resolution: an image mask as 1-bit alpha
  // (set bits keep the paint out); with colour keys 32-bit alpha, keyed pixels transparent; an
  // Indexed image as 8-bit indexed with its palette; other colour spaces as 24-bit RGB; 1-bit
  // DeviceGray as 1-bit and other DeviceGray as 8-bit grey. Samples go through the Decode
  // ranges. Null for no image, an image without a colour space or samples of a size the
  // accessors do not read.
  static std::shared_ptr<Graphics::Bitmap> ToBitmap(const std::shared_ptr<Image>& image,
                                                    const ColorKeys* keys = nullptr);
  // A 1-bit bitmap gives 1-bit DeviceGray, 8-bit grey or indexed 8-bit DeviceGray (the palette
  // left out), 24- and 32-bit formats 8-bit DeviceRGB (alpha left out); null for other formats.
  static std::shared_ptr<Image> FromBitmap(const std::shared_ptr<Graphics::Bitmap>& bitmap);
  // An image file (PNG, JPEG, GIF, BMP, TIFF) as 8-bit DeviceRGB, interpolated; null when it
  // cannot be read.
  static std::shared_ptr<Image> LoadFromFile(const std::filesystem::path& path);
  // The alpha channel of an image file as 8-bit DeviceGray; null when the file has none.
  static std::shared_ptr<Image> LoadAlphaFromFile(const std::filesystem::path& path);

 private:
  Range ComponentRange(std::int32_t index) const;
  std::uint32_t MaxSample() const;
  std::shared_ptr<Image> MakeLike(std::int32_t width, std::int32_t height) const;
  void EnsureData() const;

  std::int32_t width_;
  std::int32_t height_;
  std::int32_t bitsPerComponent_;
  std::shared_ptr<ColorSpace> colorSpace_;
  std::vector<Range> decode_;
  std::int32_t renderingIntent_;
  bool interpolate_;
  bool imageMask_;
  SampleAccessors accessors_;
  std::int32_t accessMode_ = 0;
  mutable std::shared_ptr<std::uint8_t[]> data_;
  std::filesystem::path temporaryFile_;
  float resolutionX_ = 96.0f;
  float resolutionY_ = 96.0f;
};

}  // namespace Core
