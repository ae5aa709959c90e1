#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/bitmap_lock.h"
#include "gles/d3d9_bitmap_surface.h"
#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_vid_mem_texture.h"
#include "gles/d3d9_window_surface.h"
#include "gles/scoped_resource_lock.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/exception.h"
#include "hardware_fixture.h"

// Mesa's software rasteriser synchronises its worker threads in ways ThreadSanitizer cannot see
// (the driver is not instrumented): what it reports inside the driver is not a race of ours. Read
// only by ThreadSanitizer builds.
extern "C" const char* __tsan_default_suppressions() { return "race:swrast_dri.so\n"; }

namespace hardware_device_test {
namespace {

using namespace Graphics;
using GraphicsTest::FakeWindow;
using GraphicsTest::HardwareTest;
using GraphicsTest::PixelAt;

// Reads the whole render texture back and tells whether every pixel is `argb`.
bool HoldsOnly(D3D9RenderTexture& texture, std::uint32_t argb) {
  BitmapLock lock(texture, nullptr, LockMode::Read);
  for (int y = 0; y < texture.GetSize().height; ++y) {
    for (int x = 0; x < texture.GetSize().width; ++x) {
      if (PixelAt(lock.Data(), x, y) != argb) return false;
    }
  }
  return true;
}

using HardwareStartTest = HardwareTest;

TEST_F(HardwareStartTest, TheSoftwareGpuSwitchDecidesOnASoftwareRasterizerAndShutdownClosesTheDisplay) {
  // The test keeps its own reference to EGL so that the display handle can still be asked about.
  void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
  auto queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(getProcAddress("eglQueryString"));
  auto getError = reinterpret_cast<PFNEGLGETERRORPROC>(getProcAddress("eglGetError"));

  const EGLDisplay display = device_->GetDisplay();
  EXPECT_NE(queryString(display, EGL_VENDOR), nullptr);
  const bool software = device_->IsSoftwareRasterizer();
  const D3D9Device::Caps caps = device_->GetCaps();
  EXPECT_GE(caps.majorVersion, 3);
  EXPECT_GE(caps.maxTextureSize, 2048);
  Stop();
  EXPECT_EQ(queryString(display, EGL_VENDOR), nullptr);
  EXPECT_EQ(getError(), EGL_NOT_INITIALIZED);

  unsetenv("KELO_GRAPHICS_SOFTWARE_GPU");
  RuntimeParameters effective{};
  Startup(RuntimeParameters{RuntimeMode::Hardware, true}, &effective);
  EXPECT_EQ(effective.mode, software ? RuntimeMode::Software : RuntimeMode::Hardware);
  EXPECT_EQ(GetD3D9Environment() == nullptr, software);
  Shutdown();
  dlclose(library);
}

// Runs in a fresh process: EGL reads its vendor list when it is first loaded.
int StartWithoutAnyVendor() {
  RuntimeParameters effective{};
  Startup(RuntimeParameters{RuntimeMode::Hardware, true}, &effective);
  int failures = effective.mode == RuntimeMode::Software ? 0 : 1;
  failures += GetD3D9Environment() == nullptr ? 0 : 2;
  auto bitmap = NewShared<Bitmap>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f);
  BitmapRenderTarget target(bitmap, RuntimeMode::Hardware);
  target.BeginPaint();
  target.Clear(Color(0xFF336699u));
  failures += target.EndPaint() ? 0 : 4;
  std::uint32_t pixel = 0;
  const Rect<int> one(3, 3, 4, 4);
  bitmap->CopyToMemory(&one, &pixel, 4, 4);
  failures += pixel == 0xFF336699u ? 0 : 8;
  Shutdown();
  return failures;
}

TEST(HardwareStartWithoutDriverTest, AnEmptyVendorListStartsInSoftwareAndHardwareTargetsDrawInSoftware) {
  if (!GraphicsTest::MachineHasEGL()) GTEST_SKIP() << "This machine has no EGL library";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string vendors = testing::TempDir() + "kelo_no_egl_vendors.json";
  std::ofstream(vendors).close();
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", vendors.c_str(), 1);
  setenv("KELO_GRAPHICS_SOFTWARE_GPU", "1", 1);
  EXPECT_EXIT(std::exit(StartWithoutAnyVendor()), testing::ExitedWithCode(0), "");
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
  unsetenv("KELO_GRAPHICS_SOFTWARE_GPU");
  std::filesystem::remove(vendors);
}

// Replacement entries for the device's tables. Each case installs what it needs; the real
// entries are kept to forward to.
struct Faults {
  static inline PFNGLGETERRORPROC realGetError = nullptr;
  static inline PFNGLTEXIMAGE2DPROC realTexImage2D = nullptr;
  static inline std::atomic<GLenum> pendingError{GL_NO_ERROR};
  static inline std::atomic<int> texImageCalls{0};
  static inline std::atomic<int> failingTexImages{0};  // how many more TexImage2D calls run out of memory
  static inline std::atomic<int> resetsToReport{0};

  static GLenum GL_APIENTRY GetError() {
    const GLenum pending = pendingError.exchange(GL_NO_ERROR);
    const GLenum real = realGetError();
    return pending != GL_NO_ERROR ? pending : real;
  }
  static void GL_APIENTRY TexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                                     GLint border, GLenum format, GLenum type, const void* pixels) {
    ++texImageCalls;
    realTexImage2D(target, level, internal, width, height, border, format, type, pixels);
    if (failingTexImages > 0) {
      --failingTexImages;
      pendingError = GL_OUT_OF_MEMORY;
    }
  }
  static GLenum GL_APIENTRY ResetStatus() {
    if (resetsToReport > 0) {
      --resetsToReport;
      return GL_GUILTY_CONTEXT_RESET;
    }
    return GL_NO_ERROR;
  }
  static EGLContext EGLAPIENTRY NoContext(EGLDisplay, EGLConfig, EGLContext, const EGLint*) { return EGL_NO_CONTEXT; }

  static void Install(D3D9Device& device) {
    std::lock_guard<D3D9Device> lock(device);
    GLFunctions& gl = device.GetGL();
    realGetError = gl.GetError;
    realTexImage2D = gl.TexImage2D;
    pendingError = GL_NO_ERROR;
    texImageCalls = 0;
    failingTexImages = 0;
    resetsToReport = 0;
    gl.GetError = GetError;
    gl.TexImage2D = TexImage2D;
    gl.GetGraphicsResetStatus = ResetStatus;
  }
};

struct FaultCase {
  const char* name;
  std::function<void(HardwareTest&, std::shared_ptr<D3D9Device>&)> run;
};

using HardwareFaultTest = HardwareTest;

TEST_F(HardwareFaultTest, InjectedFaults) {
  const std::vector<FaultCase> cases = {
      {"a reset during present drops the frame, and new resources work after it",
       [](HardwareTest&, std::shared_ptr<D3D9Device>& device) {
         auto window = std::make_shared<FakeWindow>(8, 6, 0x11111111u);
         auto surface = NewShared<D3D9WindowSurface>(device, window);
         auto old = NewShared<D3D9RenderTexture>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, device);
         surface->BeginDraw()->ColorFill(nullptr, Color(0xFF0000FFu));
         EXPECT_TRUE(surface->EndDraw());
         Faults::resetsToReport = 1;
         surface->Present();
         EXPECT_EQ(window->At(0, 0), 0x11111111u);
         EXPECT_EQ(window->At(7, 5), 0x11111111u);
         EXPECT_TRUE(device->IsReady());
         EXPECT_FALSE(device->IsUnusable());
         EXPECT_FALSE(surface->IsAllocated());
         EXPECT_FALSE(old->IsAllocated());
         auto renewed = NewShared<D3D9RenderTexture>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, device);
         renewed->ColorFill(nullptr, Color(0x80402010u));
         EXPECT_TRUE(HoldsOnly(*renewed, 0x80402010u));
         auto again = NewShared<D3D9WindowSurface>(device, window);
         again->BeginDraw()->ColorFill(nullptr, Color(0xFF00FF00u));
         EXPECT_TRUE(again->EndDraw());
         again->Present();
         EXPECT_EQ(window->At(7, 5), 0xFF00FF00u);
       }},
      {"out of memory evicts the most recently released texture and retries",
       [](HardwareTest&, std::shared_ptr<D3D9Device>& device) {
         auto cached = NewShared<D3D9VidMemTexture>(device, Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, false);
         cached->SetEvictable(true);
         device->UseResource(cached.get());
         Faults::texImageCalls = 0;
         Faults::failingTexImages = 1;
         auto texture = NewShared<D3D9RenderTexture>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, device);
         EXPECT_TRUE(texture->IsAllocated());
         EXPECT_FALSE(cached->IsAllocated());
         EXPECT_EQ(Faults::texImageCalls, 2);
       }},
      {"out of memory stops retrying when nothing more can be evicted",
       [](HardwareTest&, std::shared_ptr<D3D9Device>& device) {
         auto cached = NewShared<D3D9VidMemTexture>(device, Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, false);
         cached->SetEvictable(true);
         device->UseResource(cached.get());
         Faults::texImageCalls = 0;
         Faults::failingTexImages = 1000;
         try {
           NewShared<D3D9RenderTexture>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, device);
           ADD_FAILURE() << "the creation succeeded";
         } catch (const Exception& e) {
           EXPECT_STREQ(e.what(), "Failed to create texture");
         }
         EXPECT_EQ(Faults::texImageCalls, 2);
         EXPECT_FALSE(cached->IsAllocated());
       }},
      {"out of memory with nothing to evict fails at once",
       [](HardwareTest&, std::shared_ptr<D3D9Device>& device) {
         Faults::texImageCalls = 0;
         Faults::failingTexImages = 1000;
         EXPECT_THROW(device->CreateTexture(Size<int>(4, 4), PixelFormat::Alpha8, false), Exception);
         EXPECT_EQ(Faults::texImageCalls, 1);
       }},
      {"a reset during a read-back leaves the bitmap as it was",
       [](HardwareTest&, std::shared_ptr<D3D9Device>& device) {
         auto bitmap = NewShared<Bitmap>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f);
         bitmap->ColorFill(nullptr, 0xFF0000FFu);
         auto surface = NewShared<D3D9BitmapSurface>(device, bitmap);
         surface->BeginDraw()->ColorFill(nullptr, Color(0xFF00FF00u));
         Faults::resetsToReport = 1;
         EXPECT_FALSE(surface->EndDraw());
         std::uint32_t pixels[16] = {};
         bitmap->CopyToMemory(nullptr, pixels, 16, 16);
         for (std::uint32_t pixel : pixels) EXPECT_EQ(pixel, 0xFF0000FFu);
         EXPECT_FALSE(device->IsReady());
       }},
      {"a driver error during the reset leaves the device unusable",
       [](HardwareTest&, std::shared_ptr<D3D9Device>& device) {
         auto window = std::make_shared<FakeWindow>(4, 4, 0u);
         auto surface = NewShared<D3D9WindowSurface>(device, window);
         {
           ScopedResourceLock lock(device);
           device->GetEGL().CreateContext = Faults::NoContext;
         }
         Faults::resetsToReport = 1;
         surface->Present();
         EXPECT_TRUE(device->IsUnusable());
         EXPECT_FALSE(device->IsReady());
         EXPECT_EQ(GetD3D9Environment()->GetDevice(), nullptr);
         EXPECT_EQ(
             NewShared<D3D9RenderTexture>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f, device)->IsAllocated(),
             false);
       }},
  };
  for (const FaultCase& test : cases) {
    SCOPED_TRACE(test.name);
    Start(true);
    Faults::Install(*device_);
    test.run(*this, device_);
  }
}

TEST_F(HardwareFaultTest, EightThreadsClearTheirOwnRenderTexturesThroughOneDevice) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(t * 0x1F2F3F + 0x10);
      for (int round = 0; round < kRounds; ++round) {
        auto texture =
            NewShared<D3D9RenderTexture>(Size<int>(16 + t, 8 + round), PixelFormat::PARGB32, 96.0f, 96.0f, device_);
        texture->ColorFill(nullptr, Color(argb));
        if (!HoldsOnly(*texture, argb)) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

TEST_F(HardwareFaultTest, SceneCounterAndDrawingOutsideAScene) {
  EXPECT_EQ(device_->GetSceneCount(), 1);
  device_->EndScene();
  device_->EndScene();
  EXPECT_EQ(device_->GetSceneCount(), -1);
  // No scene open: a draw does nothing and raises nothing.
  EXPECT_NO_THROW(device_->DrawTriangleStrip(2));
  device_->BeginScene();
  EXPECT_EQ(device_->GetSceneCount(), 1);
}

}  // namespace
}  // namespace hardware_device_test
