#include "graphics/window_render_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "graphics/device_render_target.h"
#include "graphics/exception.h"
#include "graphics/solid_brush.h"
#include "render/window_hook.h"
#include "software/window_multi_target.h"

namespace window_render_target_test {
namespace {

using namespace Graphics;

// Pixels a window shows; rows padded so that the stride differs from the width.
class MemoryWindow : public NativeWindow {
 public:
  MemoryWindow(int width, int height) { Resize(width, height); }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    stride_ = width + 3;
    pixels_.assign(static_cast<std::size_t>(stride_ * height), 0xFF123456u);
  }
  DevicePixels GetPixels() override { return {pixels_.data(), width_, height_, stride_ * 4, 96.0f, 96.0f}; }
  bool IsWindow() const override { return alive; }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * stride_ + x)]; }
  // The padding after each row, which no drawing may touch.
  std::uint32_t Padding(int y) const { return pixels_[static_cast<std::size_t>(y * stride_ + width_)]; }

  bool alive = true;

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint32_t> pixels_;
};

TEST(WindowRenderTarget, DrawsStraightIntoTheWindowPixels) {
  auto window = std::make_shared<MemoryWindow>(40, 30);
  WindowRenderTarget target(window, RuntimeMode::Software);
  EXPECT_EQ(target.GetWindow(), window);
  EXPECT_EQ(target.GetWidth(), 40);
  EXPECT_EQ(target.GetHeight(), 30);
  target.BeginPaint();
  target.Clear(0xFFFAFAFAu);
  target.FillRectangle(Rect<float>(10, 5, 20, 15), NewShared<SolidBrush>(0xFFFF0000u));
  EXPECT_TRUE(target.EndPaint());
  EXPECT_EQ(window->At(0, 0), 0xFFFAFAFAu);
  EXPECT_EQ(window->At(10, 5), 0xFFFF0000u);
  EXPECT_EQ(window->At(19, 14), 0xFFFF0000u);
  EXPECT_EQ(window->At(20, 14), 0xFFFAFAFAu);
  EXPECT_EQ(window->Padding(29), 0xFF123456u);
}

TEST(WindowRenderTarget, FollowsTheWindowSizeAndKeepsTheTransformOfCopies) {
  auto window = std::make_shared<MemoryWindow>(10, 10);
  WindowRenderTarget target(window, RuntimeMode::Hardware);  // no hardware here: software, no error
  WindowRenderTarget copy = target;
  copy.SetTransform(Matrix(1, 0, 0, 1, 5, 0));
  EXPECT_EQ(target.GetTransform(), Matrix(1, 0, 0, 1, 5, 0));
  window->Resize(50, 20);
  EXPECT_EQ(target.GetWidth(), 50);
  target.BeginPaint();
  target.SetTransform(Matrix());
  target.Clear(0xFF000000u);
  target.FillRectangle(Rect<float>(45, 15, 50, 20), NewShared<SolidBrush>(0xFFFFFFFFu));
  target.EndPaint();
  EXPECT_EQ(window->At(49, 19), 0xFFFFFFFFu);
  EXPECT_EQ(window->At(44, 19), 0xFF000000u);
  EXPECT_EQ(window->Padding(19), 0xFF123456u);
}

TEST(WindowRenderTarget, RefusesWhatIsNotAWindow) {
  auto window = std::make_shared<MemoryWindow>(4, 4);
  window->alive = false;
  for (const auto& handle : {std::shared_ptr<NativeWindow>(window), std::shared_ptr<NativeWindow>()}) {
    try {
      WindowRenderTarget target(handle, RuntimeMode::Software);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Window is not a window");
    }
  }
}

// Records what reaches it.
class RecordingHook : public WindowHook {
 public:
  explicit RecordingHook(const NativeWindow* window) : WindowHook(window) {}
  void OnWindowMessage(unsigned message, std::uintptr_t, std::intptr_t lParam) override {
    messages.push_back({message, lParam});
  }
  std::vector<std::pair<unsigned, std::intptr_t>> messages;
};

TEST(WindowHook, SizeChangesReachTheWindowsHookOnly) {
  MemoryWindow window(4, 4), other(4, 4);
  {
    RecordingHook hook(&window);
    window.NotifySizeChanged(300, 200);
    other.NotifySizeChanged(10, 10);
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0].first, 5u);
    EXPECT_EQ(hook.messages[0].second, 200 << 16 | 300);
  }
  // Unhooked: nothing to reach, nothing fails.
  window.NotifySizeChanged(1, 1);
  RecordingHook again(&window);
  window.NotifySizeChanged(2, 3);
  EXPECT_EQ(again.messages.size(), 1u);
}

TEST(WindowHook, ASecondTargetOnAHookedWindowIsRefused) {
  auto window = std::make_shared<MemoryWindow>(6, 6);
  auto first = std::make_unique<WindowRenderTarget>(window, RuntimeMode::Software);
  try {
    WindowRenderTarget second(window, RuntimeMode::Software);
    ADD_FAILURE() << "a second hook on one window";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Window is hooked already");
  }
  // The refused target took nothing away: the first still hears of resizes and draws.
  window->Resize(8, 5);
  window->NotifySizeChanged(8, 5);
  first->BeginPaint();
  first->Clear(Color(0xFF00FF00u));
  EXPECT_TRUE(first->EndPaint());
  EXPECT_EQ(window->At(7, 4), 0xFF00FF00u);
  first.reset();
  EXPECT_NO_THROW(WindowRenderTarget(window, RuntimeMode::Software));
}

TEST(DeviceRenderTarget, PresentsItsRectangleAtEndPaint) {
  auto device = std::make_shared<MemoryWindow>(20, 20);
  const Rect<int> rect(5, 5, 15, 15);
  DeviceRenderTarget target(device, &rect, {});
  EXPECT_EQ(target.GetWidth(), 10);
  target.BeginPaint();
  target.FillRectangle(Rect<float>(0, 0, 10, 10), NewShared<SolidBrush>(0xFF00FF00u));
  EXPECT_EQ(device->At(5, 5), 0xFF123456u);  // nothing reaches the device before the end
  target.EndPaint();
  EXPECT_EQ(device->At(5, 5), 0xFF00FF00u);
  EXPECT_EQ(device->At(14, 14), 0xFF00FF00u);
  EXPECT_EQ(device->At(15, 15), 0xFF123456u);
  EXPECT_EQ(device->At(4, 4), 0xFF123456u);
}

TEST(DeviceRenderTarget, WholeDeviceCopiedBackgroundAndStretch) {
  auto device = std::make_shared<MemoryWindow>(8, 6);
  DeviceRenderTarget whole(device, nullptr, {1.0f, true});
  EXPECT_EQ(whole.GetWidth(), 8);
  EXPECT_EQ(whole.GetHeight(), 6);
  whole.BeginPaint();
  whole.FillRectangle(Rect<float>(0, 0, 1, 1), NewShared<SolidBrush>(0xFFFFFFFFu));
  whole.EndPaint();
  EXPECT_EQ(device->At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(device->At(7, 5), 0xFF123456u);  // the copied background composes under the drawing

  const Rect<int> rect(0, 0, 2, 2);
  DeviceRenderTarget doubled(device, &rect, {2.0f, false});
  doubled.BeginPaint();
  doubled.Clear(0xFF0000FFu);
  doubled.EndPaint();
  EXPECT_EQ(device->At(3, 3), 0xFF0000FFu);
  EXPECT_EQ(device->At(4, 4), 0xFF123456u);  // two pixels stretched to four, no further
  EXPECT_THROW(DeviceRenderTarget(nullptr, nullptr, {}), Exception);
}

}  // namespace
}  // namespace window_render_target_test
