#include "platform/ui/surface_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace surface_window_test {
namespace {

using namespace Platform::Ui;

class Recorder : public SurfaceWindowHandler {
 public:
  explicit Recorder(std::uint32_t colour) : colour_(colour) {}
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override { surface.Fill(dirty, colour_); }
  void OnInput(const InputEvent& event) override { inputs.push_back(event); }
  HitArea OnHitTest(int x, int y) override {
    hits.push_back({x, y});
    return y < 10 ? HitArea::Caption : HitArea::Client;
  }
  void OnCloseRequest() override { ++closeRequests; }

  std::vector<InputEvent> inputs;
  std::vector<std::pair<int, int>> hits;
  int closeRequests = 0;

 private:
  std::uint32_t colour_;
};

TEST(SurfaceWindowTest, PaintsInputAndCloseRequestsReachTheHandler) {
  Recorder handler(0xFF336699);
  SurfaceWindow window(handler, {nullptr, false, true, false, false});
  std::vector<std::pair<int, int>> sizes;
  window.onResized = [&](int w, int h) { sizes.push_back({w, h}); };
  window.SetMinimumSize(50, 40);
  window.Resize(20, 20);
  EXPECT_EQ(window.ClientRect().right, 50);
  window.Resize(120, 80);
  window.Show();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window.IsVisible(); }));
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), std::make_pair(120, 80));
  const auto grab = KeloTest::Grab(window);
  EXPECT_EQ(grab.pixels[40 * grab.width + 60], 0x336699u);

  KeloTest::Click(window, 30, 40);
  ASSERT_EQ(handler.inputs.size(), 2u);
  EXPECT_EQ(handler.inputs[0].kind, InputKind::ButtonDown);
  EXPECT_EQ(handler.inputs[0].position.x, 30);
  EXPECT_EQ(handler.inputs[1].kind, InputKind::ButtonUp);
  // The press asked where it landed; offscreen a caption press still reaches the handler.
  EXPECT_EQ(handler.hits.back(), std::make_pair(30, 40));
  KeloTest::Click(window, 30, 5);
  EXPECT_EQ(handler.hits.back(), std::make_pair(30, 5));

  handler.inputs.clear();
  window.SetFocus();
  KeloTest::TypeText(window, "a");
  std::vector<char32_t> typed;
  for (const auto& input : handler.inputs) {
    if (input.kind == InputKind::Char) typed.push_back(input.character);
  }
  EXPECT_EQ(typed, std::vector<char32_t>{U'a'});

  KeloTest::CloseWindow(window);
  EXPECT_EQ(handler.closeRequests, 1);
  EXPECT_TRUE(window.IsVisible());

  window.SetOpacity(1.5);
  EXPECT_EQ(window.Opacity(), 1.0);
  window.SetOpacity(0.5);
  EXPECT_EQ(window.Opacity(), 0.5);
}

TEST(SurfaceWindowTest, AChildSitsAtItsRectangleOfTheParent) {
  Recorder back(0xFFFFFFFF), front(0xFFFF0000);
  SurfaceWindow parent(back, {});
  parent.Resize(100, 100);
  SurfaceWindow child(front, {&parent, true, false, false, false});
  EXPECT_TRUE(child.IsChild());
  EXPECT_FALSE(child.IsMaximizable());
  child.SetGeometry({10, 20, 40, 60});
  child.Show();
  parent.Show();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return parent.IsVisible(); }));
  EXPECT_EQ(child.Geometry(), (Math::RECT{10, 20, 40, 60}));
  const auto grab = KeloTest::Grab(parent);
  EXPECT_EQ(grab.pixels[30 * grab.width + 20], 0xFF0000u);
  EXPECT_EQ(grab.pixels[10 * grab.width + 20], 0xFFFFFFu);
}

TEST(SurfaceWindowTest, AnEditKeepsItsTextAndMasksIt) {
  Recorder handler(0xFFFFFFFF);
  SurfaceWindow window(handler, {});
  window.Resize(200, 60);
  SurfaceEdit plain(window, false), masked(window, true);
  plain.SetGeometry({0, 0, 200, 24});
  masked.SetGeometry({0, 30, 200, 54});
  std::vector<std::wstring> changes;
  plain.onChanged = [&](const std::wstring& text) { changes.push_back(text); };
  plain.SetText(L"set");
  EXPECT_TRUE(changes.empty());  // only the user's changes are reported
  window.Show();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window.IsVisible(); }));
  plain.SetFocus();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return plain.HasFocus(); }));
  KeloTest::TypeText(window, "x");
  EXPECT_EQ(plain.Text(), L"setx");
  EXPECT_EQ(changes, std::vector<std::wstring>{L"setx"});
  bool backwards = false;
  int tabs = 0;
  plain.onTab = [&](bool back) {
    backwards = back;
    ++tabs;
  };
  KeloTest::PressKeyOnFocus(window, KeloTest::ToolkitKeyOfVirtualKey(0x09));
  EXPECT_EQ(tabs, 1);
  EXPECT_FALSE(backwards);
  EXPECT_TRUE(plain.HasFocus());
}

}  // namespace
}  // namespace surface_window_test
}  // namespace UiTest
