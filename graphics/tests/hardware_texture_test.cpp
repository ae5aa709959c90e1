#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/bitmap_lock.h"
#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_vid_mem_texture.h"
#include "gles/gl_pixel_formats.h"
#include "gles/mip_level_filter.h"
#include "graphics/exception.h"
#include "hardware_fixture.h"

namespace hardware_texture_test {
namespace {

using namespace Graphics;
using GraphicsTest::HardwareTest;
using GraphicsTest::PixelAt;

std::shared_ptr<D3D9RenderTexture> RenderTexture(const std::shared_ptr<D3D9Device>& device, int width, int height,
                                                 PixelFormat::Enum format = PixelFormat::PARGB32) {
  return NewShared<D3D9RenderTexture>(Size<int>(width, height), format, 96.0f, 96.0f, device);
}

// A bitmap whose every byte differs from its neighbours.
std::shared_ptr<Bitmap> PatternBitmap(const Size<int>& size, PixelFormat::Enum format) {
  auto bitmap = NewShared<Bitmap>(size, format, 96.0f, 96.0f);
  const LockedData data = bitmap->Lock(nullptr, LockMode::Write);
  const int rowBytes = size.width * PixelFormat::GetBitsPerPixel(format) / 8;
  for (int y = 0; y < size.height; ++y) {
    for (int i = 0; i < rowBytes; ++i) data.data[y * data.stride + i] = static_cast<std::uint8_t>(i * 37 + y * 101 + 5);
  }
  bitmap->Unlock();
  return bitmap;
}

std::vector<std::uint8_t> BytesOf(const BitmapSource& source) {
  const Size<int> size = source.GetSize();
  const int rowBytes = size.width * PixelFormat::GetBitsPerPixel(source.GetPixelFormat()) / 8;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowBytes * size.height));
  source.CopyToMemory(nullptr, bytes.data(), rowBytes, rowBytes);
  return bytes;
}

using HardwareTextureTest = HardwareTest;

TEST_F(HardwareTextureTest, ARenderTextureClearedToAPremultipliedColourReadsBackExactly) {
  auto texture = RenderTexture(device_, 5, 3);
  texture->ColorFill(nullptr, Color(0x80402010u));
  BitmapLock lock(*texture, nullptr, LockMode::Read);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(lock.Data(), x, y), 0x80402010u) << x << "," << y;
  }
}

TEST_F(HardwareTextureTest, EveryFormatUploadedAndReadBackThroughARenderTextureIsUnchanged) {
  const PixelFormat::Enum formats[] = {PixelFormat::RGB24, PixelFormat::PARGB32, PixelFormat::ARGB32,
                                       PixelFormat::RGB32, PixelFormat::Alpha8,  PixelFormat::Indexed8,
                                       PixelFormat::Gray8};
  for (PixelFormat::Enum format : formats) {
    SCOPED_TRACE(static_cast<int>(format));
    const Size<int> size(7, 5);  // odd sizes: rows that are not a multiple of four bytes
    auto source = PatternBitmap(size, format);
    auto uploaded = NewShared<D3D9VidMemTexture>(device_, size, format, 96.0f, 96.0f, false);
    uploaded->CopyFromSource(nullptr, source, nullptr);
    auto rendered = RenderTexture(device_, size.width, size.height, format);
    rendered->CopyFromTexture(nullptr, uploaded, nullptr);
    auto result = NewShared<Bitmap>(size, format, 96.0f, 96.0f);
    result->CopyFromBitmap(nullptr, rendered, nullptr);
    EXPECT_EQ(BytesOf(*result), BytesOf(*source));
  }
}

TEST_F(HardwareTextureTest, ALockedRectangleIsWrittenBackThereAndNowhereElse) {
  auto texture = RenderTexture(device_, 32, 32);
  texture->ColorFill(nullptr, Color(0xFF000000u));
  const Rect<int> area(10, 20, 12, 22);
  {
    // Write only: nothing is read back, but only the rectangle goes back to the texture.
    BitmapLock lock(*texture, &area, LockMode::Write);
    for (int y = 0; y < 2; ++y) std::memset(lock.Data().data + y * lock.Data().stride, 0xFF, 8);
  }
  BitmapLock lock(*texture, nullptr, LockMode::Read);
  const struct {
    int x, y;
    std::uint32_t expected;
  } probes[] = {{10, 20, 0xFFFFFFFFu}, {11, 21, 0xFFFFFFFFu}, {9, 20, 0xFF000000u}, {12, 20, 0xFF000000u},
                {10, 19, 0xFF000000u}, {10, 22, 0xFF000000u}, {0, 0, 0xFF000000u},  {31, 31, 0xFF000000u}};
  for (const auto& probe : probes) {
    EXPECT_EQ(PixelAt(lock.Data(), probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
  }
}

TEST_F(HardwareTextureTest, CopiesBetweenTextures) {
  auto source = RenderTexture(device_, 4, 4);
  source->ColorFill(nullptr, Color(0xFF00FF00u));
  auto target = RenderTexture(device_, 6, 6);
  target->ColorFill(nullptr, Color(0xFF000000u));
  // An empty source rectangle copies nothing.
  const Rect<int> empty(1, 1, 1, 3);
  const Point<int> origin(0, 0);
  target->CopyFromTexture(&origin, source, &empty);
  // Hanging over the right edge: the destination is clipped and the source scaled into it.
  const Point<int> at(4, 0);
  target->CopyFromTexture(&at, source, nullptr);
  BitmapLock lock(*target, nullptr, LockMode::Read);
  EXPECT_EQ(PixelAt(lock.Data(), 0, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(lock.Data(), 3, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(lock.Data(), 4, 0), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(lock.Data(), 5, 3), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(lock.Data(), 4, 4), 0xFF000000u);
}

TEST_F(HardwareTextureTest, APartialWriteOfAVideoMemoryTextureKeepsTheRest) {
  auto texture = NewShared<D3D9VidMemTexture>(device_, Size<int>(8, 8), PixelFormat::PARGB32, 96.0f, 96.0f, false);
  texture->ColorFill(nullptr, Color(0xFF0000FFu));
  const Rect<int> corner(0, 0, 2, 2);
  texture->ColorFill(&corner, Color(0xFFFF0000u));
  auto copy = NewShared<Bitmap>(Size<int>(8, 8), PixelFormat::PARGB32, 96.0f, 96.0f);
  copy->CopyFromBitmap(nullptr, texture, nullptr);
  std::uint32_t pixels[64];
  copy->CopyToMemory(nullptr, pixels, 32, 32);
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  EXPECT_EQ(pixels[9], 0xFFFF0000u);
  EXPECT_EQ(pixels[2], 0xFF0000FFu);
  EXPECT_EQ(pixels[63], 0xFF0000FFu);
}

TEST_F(HardwareTextureTest, TexturesHaveNoPalette) {
  auto texture = RenderTexture(device_, 2, 2);
  try {
    texture->SetPalette(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Not applicable");
  }
}

TEST_F(HardwareTextureTest, MipChainsFollowTheSmoothingSwitch) {
  Start(false);
  auto single = NewShared<D3D9VidMemTexture>(device_, Size<int>(5, 3), PixelFormat::Gray8, 96.0f, 96.0f, true);
  EXPECT_EQ(single->GetLevelCount(), 1);
  single.reset();

  Start(true);
  auto chained = NewShared<D3D9VidMemTexture>(device_, Size<int>(5, 3), PixelFormat::Gray8, 96.0f, 96.0f, true);
  ASSERT_EQ(chained->GetLevelCount(), 3);
  // Rows 0..2 of grey values; level 1 is 2 x 1 and level 2 is 1 x 1.
  const std::uint8_t grey[3][5] = {{0, 4, 8, 12, 200}, {1, 5, 9, 13, 100}, {2, 6, 10, 14, 50}};
  chained->CopyFromMemory(grey, 5, nullptr, 5);
  SysMemSurface level1(Size<int>(2, 1), PixelFormat::Gray8);
  ASSERT_TRUE(device_->GetRenderTargetData(chained->GetSurface(1), level1));
  // (0 + 4 + 1 + 5) >> 2 and (8 + 12 + 9 + 13) >> 2: the odd last column is left out here.
  EXPECT_EQ(level1.Row(0)[0], 2);
  EXPECT_EQ(level1.Row(0)[1], 10);
  SysMemSurface level2(Size<int>(1, 1), PixelFormat::Gray8);
  ASSERT_TRUE(device_->GetRenderTargetData(chained->GetSurface(2), level2));
  EXPECT_EQ(level2.Row(0)[0], 6);  // (2 + 10 + 2 + 10) >> 2: a 2 x 1 level's single row averaged with itself

  auto indexed = NewShared<D3D9VidMemTexture>(device_, Size<int>(4, 4), PixelFormat::Indexed8, 96.0f, 96.0f, true);
  const std::uint8_t indexes[16] = {};
  try {
    indexed->CopyFromMemory(indexes, 4, nullptr, 4);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Bad format for downsampling");
  }
}

TEST(MipLevelFilterTest, OddLevelsAverageTheirLastColumnAndRowWithThemselves) {
  // 3 x 3 RGB24 into 1 x 1: the mean of the top-left 2 x 2 block, truncated, channel by channel.
  const std::uint8_t rgb[3][9] = {
      {0, 10, 255, 3, 10, 255, 90, 90, 90}, {1, 11, 254, 2, 11, 254, 90, 90, 90}, {90, 90, 90, 90, 90, 90, 90, 90, 90}};
  std::uint8_t out[3] = {};
  ReduceMipLevel(PixelFormat::RGB24, &rgb[0][0], 9, Size<int>(3, 3), out, 3);
  EXPECT_EQ(out[0], 1);  // (0 + 3 + 1 + 2) >> 2
  EXPECT_EQ(out[1], 10);  // (10 + 10 + 11 + 11) >> 2
  EXPECT_EQ(out[2], 254);  // (255 + 255 + 254 + 254) >> 2
  // 1 x 3 alpha into 1 x 1: column 0 twice, rows 0 and 1.
  const std::uint8_t alpha[3] = {7, 9, 200};
  ReduceMipLevel(PixelFormat::Alpha8, alpha, 1, Size<int>(1, 3), out, 1);
  EXPECT_EQ(out[0], 8);
  EXPECT_THROW(ReduceMipLevel(PixelFormat::Indexed8, alpha, 1, Size<int>(1, 3), out, 1), Exception);
}

TEST(GLRowConversionTest, RowsConvertBetweenOurLayoutAndGLs) {
  // Where the context has no BGRA textures, 32-bit rows swap red and blue on the way; RGB24 rows
  // always do; one-byte rows are copied.
  const struct {
    PixelFormat::Enum format;
    std::vector<std::uint8_t> ours;  // two pixels
    std::vector<std::uint8_t> uploaded;
    std::vector<std::uint8_t> readBack;  // RGBA as the GL reads it
  } cases[] = {
      {PixelFormat::PARGB32, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 1, 4, 7, 6, 5, 8}, {3, 2, 1, 4, 7, 6, 5, 8}},
      {PixelFormat::RGB24, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}, {3, 2, 1, 255, 6, 5, 4, 255}},
      {PixelFormat::Alpha8, {9, 10}, {9, 10}, {9, 0, 0, 255, 10, 0, 0, 255}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.format));
    std::vector<std::uint8_t> uploaded(test.uploaded.size());
    ToGLRow(test.format, test.ours.data(), uploaded.data(), 2);
    EXPECT_EQ(uploaded, test.uploaded);
    std::vector<std::uint8_t> ours(test.ours.size());
    FromRGBARow(test.format, test.readBack.data(), ours.data(), 2);
    EXPECT_EQ(ours, test.ours);
  }
  EXPECT_EQ(GLFormatOf(PixelFormat::Indexed1, true).internalFormat, 0u);
  EXPECT_EQ(GLFormatOf(PixelFormat::ARGB32, false).internalFormat, static_cast<GLenum>(GL_RGBA8));
}

}  // namespace
}  // namespace hardware_texture_test
