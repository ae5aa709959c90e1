#include <gtest/gtest.h>

#include "base/new_shared.h"
#include "gles/d3d9_bitmap_surface.h"
#include "gles/d3d9_window_surface.h"
#include "gles/scoped_resource_lock.h"
#include "graphics/exception.h"
#include "hardware_fixture.h"

namespace hardware_surface_test {
namespace {

using namespace Graphics;
using GraphicsTest::FakeWindow;
using GraphicsTest::HardwareTest;

std::uint32_t BitmapPixel(const Bitmap& bitmap, int x, int y) {
  std::uint32_t pixel = 0;
  const Rect<int> one(x, y, x + 1, y + 1);
  bitmap.CopyToMemory(&one, &pixel, 4, 4);
  return pixel;
}

using HardwareSurfaceTest = HardwareTest;

TEST_F(HardwareSurfaceTest, ABitmapSurfaceReadsItsDrawingBackIntoTheBitmap) {
  auto bitmap = NewShared<Bitmap>(Size<int>(8, 8), PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0xFF0000FFu);
  auto surface = NewShared<D3D9BitmapSurface>(device_, bitmap);
  EXPECT_TRUE(surface->IsAllocated());
  const Rect<int> corner(0, 0, 4, 4);
  surface->BeginDraw()->ColorFill(&corner, Color(0xFF00FF00u));
  EXPECT_TRUE(surface->EndDraw());
  EXPECT_EQ(BitmapPixel(*bitmap, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(BitmapPixel(*bitmap, 5, 5), 0xFF0000FFu);
}

TEST_F(HardwareSurfaceTest, ABitmapSurfaceWhoseTextureWasReleasedLeavesTheBitmapAlone) {
  auto bitmap = NewShared<Bitmap>(Size<int>(4, 4), PixelFormat::RGB24, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0xFF102030u);
  auto surface = NewShared<D3D9BitmapSurface>(device_, bitmap);
  surface->BeginDraw()->ColorFill(nullptr, Color(0xFF00FF00u));
  {
    ScopedResourceLock lock(device_);
    device_->GetResourceList().ReleaseAll();
  }
  EXPECT_FALSE(surface->IsAllocated());
  EXPECT_FALSE(surface->EndDraw());
  EXPECT_EQ(BitmapPixel(*bitmap, 3, 3) & 0xFFFFFFu, 0x102030u);
}

TEST_F(HardwareSurfaceTest, ABitmapLargerThanTheLargestTextureHasNoSurface) {
  const int largest = device_->GetMaxTextureSize().width;
  auto bitmap = NewShared<Bitmap>(Size<int>(largest + 1, 1), PixelFormat::PARGB32, 96.0f, 96.0f);
  try {
    NewShared<D3D9BitmapSurface>(device_, bitmap);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Texture is too big");
  }
}

TEST_F(HardwareSurfaceTest, AWindowSurfaceDrawsEachPassOverThePreviousAndPresentsIntoTheWindow) {
  auto window = std::make_shared<FakeWindow>(8, 6, 0x11111111u);
  auto surface = NewShared<D3D9WindowSurface>(device_, window);
  EXPECT_EQ(surface->GetSize(), Size<int>(8, 6));
  surface->BeginDraw()->ColorFill(nullptr, Color(0xFF0000FFu));
  EXPECT_TRUE(surface->EndDraw());
  surface->Present();
  EXPECT_EQ(window->At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(window->At(7, 5), 0xFF0000FFu);
  // The second pass starts from what the window shows; Present without EndDraw still shows it.
  const Rect<int> corner(0, 0, 2, 2);
  surface->BeginDraw()->ColorFill(&corner, Color(0xFF00FF00u));
  surface->Present();
  EXPECT_EQ(window->At(1, 1), 0xFF00FF00u);
  EXPECT_EQ(window->At(2, 2), 0xFF0000FFu);
}

TEST_F(HardwareSurfaceTest, AWindowWithoutPixelsPresentsNothing) {
  auto empty = std::make_shared<FakeWindow>(0, 0, 0u);
  auto surface = NewShared<D3D9WindowSurface>(device_, empty);
  EXPECT_EQ(surface->GetSize(), Size<int>(0, 0));
  EXPECT_TRUE(surface->IsAllocated());
  surface->BeginDraw();
  EXPECT_NO_THROW(surface->Present());

  // A window that lost its pixels after the surface was made: nothing is written anywhere.
  auto shrinking = std::make_shared<FakeWindow>(4, 4, 0x22222222u);
  auto later = NewShared<D3D9WindowSurface>(device_, shrinking);
  later->BeginDraw()->ColorFill(nullptr, Color(0xFF00FF00u));
  shrinking->Resize(0, 0, 0u);
  EXPECT_NO_THROW(later->Present());
  shrinking->Resize(2, 1, 0x33333333u);
  later->Present();
  EXPECT_EQ(shrinking->At(1, 0), 0xFF00FF00u);
}

}  // namespace
}  // namespace hardware_surface_test
