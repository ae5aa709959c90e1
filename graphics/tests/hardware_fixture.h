#pragma once
// Starts the library in Hardware mode on whatever EGL driver the machine has, software
// rasterisers included (KELO_GRAPHICS_SOFTWARE_GPU=1), and hands the tests the device. On a
// machine without EGL the tests skip with a message.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gles/d3d9_device.h"
#include "graphics/bitmap.h"
#include "graphics/device_pixels.h"
#include "graphics/startup.h"
#include "startup/runtime_state.h"

namespace GraphicsTest {

inline bool MachineHasEGL() {
  void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  dlclose(library);
  return true;
}

class HardwareTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!MachineHasEGL()) GTEST_SKIP() << "This machine has no EGL library: hardware drawing is not tested";
    setenv("KELO_GRAPHICS_SOFTWARE_GPU", "1", 1);
    setenv("LP_NUM_THREADS", "2", 0);
    Start(true);
  }
  void TearDown() override {
    Stop();
    unsetenv("KELO_GRAPHICS_SOFTWARE_GPU");
  }
  void Stop() {
    device_.reset();
    if (started_) Graphics::Shutdown();
    started_ = false;
  }

  // Restarts with the smoothing switch as given.
  void Start(bool smoothImages) {
    Stop();
    Graphics::RuntimeParameters effective{};
    Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Hardware, smoothImages}, &effective);
    started_ = true;
    Graphics::D3D9Environment* environment = Graphics::GetD3D9Environment();
    ASSERT_EQ(effective.mode, Graphics::RuntimeMode::Hardware) << "EGL is present but gave no usable device";
    ASSERT_NE(environment, nullptr);
    device_ = environment->GetDevice();
    ASSERT_NE(device_, nullptr);
  }
  std::shared_ptr<Graphics::D3D9Device> device_;

 private:
  bool started_ = false;
};

// A window of the window layer, with pixels of its own.
class FakeWindow : public Graphics::NativeWindow {
 public:
  FakeWindow(int width, int height, std::uint32_t fill)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
  Graphics::DevicePixels GetPixels() override {
    Graphics::DevicePixels pixels;
    pixels.data = pixels_.empty() ? nullptr : pixels_.data();
    pixels.width = width_;
    pixels.height = height_;
    pixels.stride = width_ * 4;
    return pixels;
  }
  bool IsWindow() const override { return true; }
  // The window's new size: its pixels are filled anew.
  void Resize(int width, int height, std::uint32_t fill) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

// The 32-bit pixel at (x, y) of a locked block.
inline std::uint32_t PixelAt(const Graphics::LockedData& data, int x, int y) {
  std::uint32_t value;
  std::memcpy(&value, data.data + static_cast<std::ptrdiff_t>(y) * data.stride + x * 4, 4);
  return value;
}

}  // namespace GraphicsTest
