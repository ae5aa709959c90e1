// Image <-> Graphics::Bitmap: the bitmap an image draws through, and images made from bitmaps
// and image files.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/images/core_image.h"
#include "graphics/bitmap.h"
#include "graphics/palette.h"
#include "platform/wide_path.h"

namespace Core {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes into a whole bitmap for as long as it lives.
class WriteLock {
 public:
  // The lock keeps a plain reference, so the bitmap must outlive it. ToBitmap declares each lock
  // after the bitmap it locks, so the bitmap is unlocked before the caller receives it.
  explicit WriteLock(Graphics::Bitmap& bitmap)
      : bitmap_(bitmap), data_(bitmap.Lock(nullptr, Graphics::LockMode::Write)) {}
  ~WriteLock() { bitmap_.Unlock(); }
  // A copy would unlock the same bitmap a second time.
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  // The offset is computed in signed arithmetic, so a negative stride steps backwards through
  // memory as it should.
  std::uint8_t* Row(int y) const { return data_.data + static_cast<std::ptrdiff_t>(y) * data_.stride; }
  // A negative length counts as 0 instead of turning into a huge unsigned number.
  std::size_t RowLength() const { return static_cast<std::size_t>(std::max(data_.rowLength, 0)); }

 private:
  Graphics::Bitmap& bitmap_;
  Graphics::LockedData data_;
};

// Only the direction of the first pair counts: (1, 0) gives true, (0, 1) or an empty list gives
// false. That is enough for its callers, which copy one-component, 1-bit rows.
bool DecodeBeginsInverted(const Image& image) {
  const auto decode = image.GetDecode();
  return !decode.empty() && decode.front().first > decode.front().second;
}

// 1-bit rows copied as they are, or inverted.
void CopyBits(Image& image, Graphics::Bitmap& bitmap, bool invert) {
  const std::size_t rowSize = image.GetRowSize();
  const std::uint8_t* data = image.GetData(Image::kRead);
  WriteLock lock(bitmap);
  // Each row is copied with the image's row size, so a bitmap with shorter rows is left as it was
  // created rather than written past its row ends.
  if (lock.RowLength() < rowSize) return;
  for (int y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* in = data + static_cast<std::size_t>(y) * rowSize;
    std::uint8_t* out = lock.Row(y);
    if (invert) {
      // Whole bytes are flipped, so unused bits at the end of a row change along with the pixels.
      std::transform(in, in + rowSize, out, [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
    } else {
      std::memcpy(out, in, rowSize);
    }
  }
}

// Per component, the byte the colour space packs for each raw sample value after the Decode
// range: one table lookup per sample in the pixel loops. Indexed spaces get the index itself.
class SampleTables {
 public:
  SampleTables(const Image& image, const ColorSpace& space) : components_(image.GetComponentCount()) {
    // Each component gets one byte per possible raw value: 256 at 8 bits, 65536 at 16. The depth
    // must be one the accessors read, which ToBitmap checks before it builds the tables.
    const std::uint32_t count = std::uint32_t{1} << image.GetBitsPerComponent();
    const auto ranges = image.GetDecodeRanges();
    const double maxSample = static_cast<double>(count - 1);
    tables_.assign(static_cast<std::size_t>(components_), Bytes(count));
    std::vector<float> values = space.GetDefaultColor();
    values.resize(static_cast<std::size_t>(components_), 0.0f);
    Bytes packed(static_cast<std::size_t>(std::max(components_, 1)));
    for (std::int32_t k = 0; k < components_; ++k) {
      const auto range =
          static_cast<std::size_t>(k) < ranges.size() ? ranges[static_cast<std::size_t>(k)] : Image::Range{0.0f, 1.0f};
      // Components of range 0..1 round to the nearest byte (packing truncates, which would turn
      // 200 under Decode [1 0] into 54 instead of 55); other ranges pack as the space does.
      const bool unitRange = space.GetRangeMin(k) == 0.0f && space.GetRangeMax(k) == 1.0f;
      for (std::uint32_t raw = 0; raw < count; ++raw) {
        // At 4 bits, raw 3 of 15 under the range (0, 1) is 0.2, which the unit branch stores as
        // 51; under (1, 0) it is 0.8, stored as 204.
        const double value = range.first + static_cast<double>(raw) * (range.second - range.first) / maxSample;
        if (unitRange) {
          tables_[static_cast<std::size_t>(k)][raw] =
              static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
          continue;
        }
        values[static_cast<std::size_t>(k)] = static_cast<float>(value);
        space.PackComponents(values, packed.data());
        // Only byte k of the packed colour is kept, which relies on the space packing each
        // component without regard to the others.
        tables_[static_cast<std::size_t>(k)][raw] = packed[static_cast<std::size_t>(k)];
      }
    }
  }
  // There is no bounds check: raw must come from an accessor of the same bit depth the tables were
  // built for.
  std::uint8_t operator()(std::int32_t component, std::uint32_t raw) const {
    return tables_[static_cast<std::size_t>(component)][raw];
  }

 private:
  std::int32_t components_;
  std::vector<Bytes> tables_;
};

// Component bytes of every pixel of row y: the row itself for 8-bit samples without Decode.
const std::uint8_t* ComponentRow(Image& image, int y, const SampleAccessors& accessors, const SampleTables* tables,
                                 Bytes& scratch) {
  // The result points either into the image's own data or into scratch. In the second case the
  // next call overwrites it, so a caller has to finish with one row before asking for the next,
  // and scratch must hold width × component count bytes.
  const std::uint8_t* row = image.GetData(Image::kRead) + static_cast<std::size_t>(y) * image.GetRowSize();
  if (!tables) return row;
  const std::size_t samples =
      static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetComponentCount());
  const auto n = static_cast<std::size_t>(image.GetComponentCount());
  // Samples are interleaved by pixel, so the remainder names the component: sample 7 of a
  // three-component row is component 1 of pixel 2.
  for (std::size_t s = 0; s < samples; ++s)
    scratch[s] = (*tables)(static_cast<std::int32_t>(s % n), accessors.read(row, s));
  return scratch.data();
}

std::shared_ptr<Graphics::Bitmap> NewBitmap(const Image& image, Graphics::PixelFormat::Enum format) {
  return std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(image.GetWidth(), image.GetHeight()), format,
                                            image.GetResolutionX(), image.GetResolutionY());
}

}  // namespace

// The order of the cases matters. An image mask is settled first and ignores colour space and
// keys. Colour keys come before the tests on the family, so a keyed Indexed or grey image also
// becomes 32-bit with alpha.
std::shared_ptr<Graphics::Bitmap> Image::ToBitmap(const std::shared_ptr<Image>& image, const ColorKeys* keys) {
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return nullptr;
  Image& source = *image;
  const SampleAccessors accessors = SelectSampleAccessors(source.GetBitsPerComponent());
  if (!accessors) return nullptr;
  const int width = source.GetWidth();
  const int height = source.GetHeight();
  const auto w = static_cast<std::size_t>(width);

  if (source.IsImageMask()) {
    // CopyBits moves packed bits without unpacking them, so the mask has to match the 1-bit
    // target.
    if (source.GetBitsPerComponent() != 1) return nullptr;
    auto bitmap = NewBitmap(source, Graphics::PixelFormat::Alpha1);
    // By default a 0 sample paints and a 1 keeps the paint out, as the bitmap expects; Decode [1
    // 0] swaps the two, so the bits are flipped.
    CopyBits(source, *bitmap, DecodeBeginsInverted(source));
    return bitmap;
  }
  const std::shared_ptr<ColorSpace> space = source.GetColorSpace();
  // The tables and the row buffers are sized by the image's count while the space reads by its
  // own, so the two must agree. A space reporting a negative count fails here too, since the
  // image's count stops at 0.
  if (!space || space->GetComponentCount() != source.GetComponentCount()) return nullptr;
  const std::int32_t family = space->GetFamily();
  const auto n = static_cast<std::size_t>(source.GetComponentCount());
  // Such samples are already the bytes the space takes, so rows are used in place, with no tables
  // and an empty scratch. A Decode list sends even 8-bit samples through the tables.
  const bool plain = source.GetDecode().empty() && source.GetBitsPerComponent() == 8;
  std::unique_ptr<SampleTables> tables;
  if (!plain) tables = std::make_unique<SampleTables>(source, *space);
  Bytes scratch(tables ? w * n : 0);
  const std::int32_t intent = source.GetRenderingIntent();

  if (keys && !keys->empty()) {
    auto bitmap = NewBitmap(source, Graphics::PixelFormat::ARGB32);
    WriteLock lock(*bitmap);
    Bytes rgb(w * 3);
    for (int y = 0; y < height; ++y) {
      // Colour keys refer to samples as stored, before Decode, so the raw row is read alongside
      // the converted one.
      const std::uint8_t* raw = source.GetData(kRead) + static_cast<std::size_t>(y) * source.GetRowSize();
      space->ToRGBBuffer(ComponentRow(source, y, accessors, tables.get(), scratch), width, intent, rgb.data());
      std::uint8_t* out = lock.Row(y);
      for (std::size_t x = 0; x < w; ++x) {
        // A pixel is keyed only when every component lies within its pair, both ends included.
        // With three pairs (250, 255), the samples 255, 252, 250 are transparent and 255, 252, 249
        // opaque. With fewer pairs than components nothing is keyed; surplus pairs are ignored.
        bool keyed = true;
        for (std::size_t k = 0; k < n && keyed; ++k) {
          const std::uint32_t sample = accessors.read(raw, x * n + k);
          keyed = k < keys->size() && sample >= (*keys)[k].first && sample <= (*keys)[k].second;
        }
        // The bitmap stores blue, green, red, alpha, the reverse of the order in rgb. Keyed pixels
        // keep their colour and lose only their alpha.
        out[x * 4] = rgb[x * 3 + 2];
        out[x * 4 + 1] = rgb[x * 3 + 1];
        out[x * 4 + 2] = rgb[x * 3];
        out[x * 4 + 3] = keyed ? 0 : 255;
      }
    }
    return bitmap;
  }

  if (family == ECSF_Indexed) {
    const std::int32_t hival = static_cast<std::int32_t>(space->GetRangeMax(0));
    // The range's maximum is the highest index, so 15 gives 16 entries. The clamp keeps the
    // palette between 1 and 256 entries, which a byte index can address.
    const auto entries = static_cast<std::size_t>(std::clamp(hival, 0, 255)) + 1;
    Bytes indices(entries);
    // Converting the indices 0, 1, 2 and so on as if they were one row of pixels yields the whole
    // palette in a single call.
    for (std::size_t i = 0; i < entries; ++i) indices[i] = static_cast<std::uint8_t>(i);
    Bytes rgb(entries * 3);
    space->ToRGBBuffer(indices.data(), static_cast<std::int32_t>(entries), intent, rgb.data());
    std::vector<std::uint32_t> palette(entries);
    for (std::size_t i = 0; i < entries; ++i) {
      // Entries are opaque, with alpha in the top byte and blue in the lowest: 255, 128, 0 becomes
      // 0xFFFF8000.
      palette[i] = 0xFF000000u | std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
    }
    auto bitmap = NewBitmap(source, Graphics::PixelFormat::Indexed8);
    bitmap->SetPalette(std::make_shared<Graphics::Palette>(palette.data(), static_cast<unsigned int>(entries)));
    WriteLock lock(*bitmap);
    const auto top = static_cast<std::uint8_t>(entries - 1);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = ComponentRow(source, y, accessors, tables.get(), scratch);
      std::uint8_t* out = lock.Row(y);
      // An index beyond the palette takes the last entry: with 16 entries, 200 becomes 15.
      for (std::size_t x = 0; x < w; ++x) out[x] = std::min(row[x], top);
    }
    return bitmap;
  }

  // DeviceGray alone keeps a grey bitmap; any other space left at this point, even one with a
  // single component, is converted to RGB.
  if (family != ECSF_DeviceGray) {
    auto bitmap = NewBitmap(source, Graphics::PixelFormat::RGB24);
    WriteLock lock(*bitmap);
    for (int y = 0; y < height; ++y) {
      // The colours straight into the row, then red and blue swapped in place.
      std::uint8_t* out = lock.Row(y);
      space->ToRGBBuffer(ComponentRow(source, y, accessors, tables.get(), scratch), width, intent, out);
      for (std::size_t x = 0; x < w; ++x) std::swap(out[x * 3], out[x * 3 + 2]);
    }
    return bitmap;
  }

  if (source.GetBitsPerComponent() == 1) {
    auto bitmap = NewBitmap(source, Graphics::PixelFormat::Gray1);
    CopyBits(source, *bitmap, DecodeBeginsInverted(source));
    return bitmap;
  }
  auto bitmap = NewBitmap(source, Graphics::PixelFormat::Gray8);
  WriteLock lock(*bitmap);
  for (int y = 0; y < height; ++y) {
    // One component makes one byte per pixel, so w bytes fill the row. Depths other than 8 arrive
    // already widened by the tables.
    std::memcpy(lock.Row(y), ComponentRow(source, y, accessors, tables.get(), scratch), w);
  }
  return bitmap;
}

std::shared_ptr<Image> Image::FromBitmap(const std::shared_ptr<Graphics::Bitmap>& bitmap) {
  if (!bitmap) return nullptr;
  const auto size = bitmap->GetSize();
  if (size.width <= 0 || size.height <= 0) return nullptr;
  // The branch goes by bits per pixel alone, so indexed 8-bit bitmaps are handled like grey ones
  // and their indices become the grey samples.
  const int bits = Graphics::PixelFormat::GetBitsPerPixel(bitmap->GetPixelFormat());
  std::shared_ptr<Image> image;
  if (bits == 1 || bits == 8) {
    // The empty list means no Decode; the last two arguments are the rendering intent and the
    // interpolate flag.
    image = std::make_shared<Image>(size.width, size.height, bits, ColorSpaceDeviceGray::Instance(),
                                    std::vector<Range>{}, 1, true);
  } else if (bits == 24 || bits == 32) {
    image = std::make_shared<Image>(size.width, size.height, 8, ColorSpaceDeviceRgb::Instance(), std::vector<Range>{},
                                    1, true);
  } else {
    return nullptr;
  }
  const auto lock = bitmap->Lock(nullptr, Graphics::LockMode::Read);
  const std::size_t rowSize = image->GetRowSize();
  std::uint8_t* data = image->GetData(kWrite);
  const auto w = static_cast<std::size_t>(size.width);
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits) / 8;
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* in = lock.data + static_cast<std::ptrdiff_t>(y) * lock.stride;
    std::uint8_t* out = data + static_cast<std::size_t>(y) * rowSize;
    if (bits <= 8) {
      // The two row lengths can differ through padding; the smaller one keeps the copy inside both
      // buffers.
      std::memcpy(out, in, std::min(rowSize, static_cast<std::size_t>(std::max(lock.rowLength, 0))));
      continue;
    }
    for (std::size_t x = 0; x < w; ++x) {
      // Blue, green, red in the bitmap becomes red, green, blue in the image. The step is 3 or 4
      // bytes, so the fourth byte of a 32-bit pixel is skipped.
      out[x * 3] = in[x * bytesPerPixel + 2];
      out[x * 3 + 1] = in[x * bytesPerPixel + 1];
      out[x * 3 + 2] = in[x * bytesPerPixel];
    }
  }
  bitmap->Unlock();
  image->SetResolution(bitmap->GetDpiX(), bitmap->GetDpiY());
  return image;
}

namespace {

// The file as a bitmap in the given format; null when it cannot be read.
std::shared_ptr<Graphics::Bitmap> LoadAs(const std::filesystem::path& path, Graphics::PixelFormat::Enum format,
                                         bool needAlpha) {
  std::shared_ptr<Graphics::Bitmap> loaded;
  try {
    loaded = Graphics::Bitmap::LoadFromFileAtItsResolution(Platform::FromPath(path));
  } catch (const std::exception&) {
    // A load that throws is reported as null, the same answer as for a file that yields no bitmap.
    return nullptr;
  }
  if (!loaded) return nullptr;
  // This has to look at the format as loaded: after conversion to a format with alpha, a file
  // without any would pass as well.
  if (needAlpha && !Graphics::PixelFormat::HasAlpha(loaded->GetPixelFormat())) return nullptr;
  if (loaded->GetPixelFormat() == format) return loaded;
  auto converted = std::make_shared<Graphics::Bitmap>(loaded->GetSize(), format, loaded->GetDpiX(), loaded->GetDpiY());
  converted->CopyFromBitmap(nullptr, loaded, nullptr);
  return converted;
}

}  // namespace

std::shared_ptr<Image> Image::LoadFromFile(const std::filesystem::path& path) {
  // Asking for RGB24 leads FromBitmap into its 24-bit branch, so a 1-bit or indexed file also ends
  // up as 8-bit DeviceRGB with its palette colours applied.
  const auto bitmap = LoadAs(path, Graphics::PixelFormat::RGB24, false);
  return bitmap ? FromBitmap(bitmap) : nullptr;
}

std::shared_ptr<Image> Image::LoadAlphaFromFile(const std::filesystem::path& path) {
  const auto bitmap = LoadAs(path, Graphics::PixelFormat::ARGB32, true);
  if (!bitmap) return nullptr;
  const auto size = bitmap->GetSize();
  auto image = std::make_shared<Image>(size.width, size.height, 8, ColorSpaceDeviceGray::Instance());
  const auto lock = bitmap->Lock(nullptr, Graphics::LockMode::Read);
  std::uint8_t* data = image->GetData(kWrite);
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* in = lock.data + static_cast<std::ptrdiff_t>(y) * lock.stride;
    for (int x = 0; x < size.width; ++x) {
      // One 8-bit component makes the image's rows exactly width bytes long. Alpha is the last of
      // each pixel's four bytes, so pixel 2 reads byte 11 of the row.
      data[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)] =
          in[static_cast<std::size_t>(x) * 4 + 3];
    }
  }
  bitmap->Unlock();
  image->SetResolution(bitmap->GetDpiX(), bitmap->GetDpiY());
  return image;
}

}  // namespace Core
