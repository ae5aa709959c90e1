/*
 * Checks layered dialogs with real windows: when one is kept above others, and how an overlay is
 * placed, fades out and returns under a fader. The fade does not depend on real time, since its
 * test installs a manual timer service and puts the former one back at the end. The pointer is
 * placed at screen positions, and the window itself answers whether it lies there.
 */
#include "main/dialogs/skin/layered_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "main/dialogs/skin/fadener.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/manual_timer_service.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace layered_dialog_test {
namespace {

// A committed 294 x 99 picture.
bool LoadPicture(Graphics::SmartBitmap& picture) {
  std::ifstream in(std::filesystem::path(KELO_SOURCE_DIR) / "main/dialogs/tests/data/message_box.png",
                   std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return picture.LoadFromMemory(bytes.data(), bytes.size());
}

struct White : Platform::Ui::ScrollViewHandler {
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override {
    surface.Fill(dirty, 0xFFFFFFFF);
  }
};

TEST(LayeredDialogTest, AboveOthersUnlessOverTheMainWindow) {
  White white;
  Platform::Ui::ScrollViewWindow main(white);
  EXPECT_TRUE(Dialogs::LayeredDialog().IsTopmost());
  EXPECT_TRUE(Dialogs::LayeredDialog(&main).IsTopmost());
  Dialogs::SkinDialog::SetMainWindow(&main);
  EXPECT_FALSE(Dialogs::LayeredDialog(&main).IsTopmost());
  EXPECT_FALSE(Dialogs::LayeredDialog(&main, Dialogs::LayeredDialog::Form::Overlay).IsTopmost());
  // The main window is process-wide and `main` is a local: left set, the pointer would dangle for
  // later tests.
  Dialogs::SkinDialog::SetMainWindow(nullptr);
}

// The fader over a real overlay: the window's own alpha follows every step, and a pointer that
// enters the transparent window brings it back.
TEST(LayeredDialogTest, AnOverlayCentredOnItsParentFadesAndComesBack) {
  auto timers = std::make_shared<Platform::ManualTimerService>();
  const auto previous = Platform::TimerService::Install(timers);
  {
    White white;
    Platform::Ui::ScrollViewWindow view(white);
    view.Resize(600, 300);
    view.Show();
    Dialogs::LayeredDialog bar(&view, Dialogs::LayeredDialog::Form::Overlay);
    ASSERT_TRUE(LoadPicture(bar.Picture()));
    // The fader can be made before the window, because it sees the dialog as a Target, whose alpha
    // and pointer test work without one. Its delay runs on manual time, so showing the bar uses up
    // none of it.
    Dialogs::Fadener fader(bar);
    bar.Show();
    Platform::Ui::LayeredWindow& window = *bar.GetWindow();
    EXPECT_TRUE(window.IsOverlay());
    const Math::RECT client = view.ClientRect();
    const Math::RECT r = window.Rect();
    EXPECT_EQ(r.right - r.left, 294);
    EXPECT_EQ(r.bottom - r.top, 99);
    EXPECT_EQ(r.left, (client.right - 294) / 2);
    EXPECT_EQ(r.top, (client.bottom - 99) / 2);
    timers->Advance(Dialogs::Fadener::kHideDelayMs);
    for (int i = 0; i < 3; ++i) timers->Advance(Dialogs::Fadener::kFadeStepMs);
    // Three steps of 16 off 255.
    EXPECT_EQ(window.Alpha(), 207);
    // The pointer over the bar: the next step finds it there.
    const Math::RECT screen = window.ScreenRect();
    KeloTest::PutPointer(screen.left + 10, screen.top + 10);
    ASSERT_TRUE(bar.IsPointerOver());
    timers->Advance(Dialogs::Fadener::kFadeStepMs);
    EXPECT_EQ(window.Alpha(), 255);
    EXPECT_TRUE(fader.IsDelaying());
    // Away from it: faded out to nothing, and the window stays where it is.
    KeloTest::PutPointer(screen.left - 5, screen.top - 5);
    timers->Advance(Dialogs::Fadener::kHideDelayMs);
    for (int i = 0; i < 16; ++i) timers->Advance(Dialogs::Fadener::kFadeStepMs);
    EXPECT_EQ(window.Alpha(), 0);
    // Fading to 0 goes through SetAlpha and never calls Hide. It has to stay so: Redraw ignores a
    // hidden window, and a later return to 255 would not reach the screen.
    EXPECT_TRUE(window.IsVisible());
    EXPECT_FALSE(fader.IsFading());
  }
  // The block above ends first, so the fader, the bar and the view are destroyed while the manual
  // service is still installed.
  Platform::TimerService::Install(previous);
}

}  // namespace
}  // namespace layered_dialog_test
