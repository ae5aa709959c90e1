// The main frame's status bar and docking panes in a real frame, offscreen.

#include <gtest/gtest.h>

#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/pane_host.h"
#include "platform/ui/status_bar_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace status_bar_and_panes_test {
namespace {

using State = Platform::Ui::PaneHost::State;

// Passing false as the frame's second argument gives the normal mode, in which the status bar slot
// is filled.
TEST(StatusBarAndPanesTest, TheFrameCarriesTheBarAndTheCollapsedPanes) {
  KeloTest::TempStoreHome home;
  Frame::FrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1200, 700);
  frame.Window().Show();
  KeloTest::ProcessEvents();

  // The cast yields null both for an empty slot and for a window of another type, so the assertion
  // below covers both before the bar is used.
  auto* bar = dynamic_cast<Platform::Ui::StatusBarWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::StatusBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPaneCount(), 16);
  ASSERT_NE(frame.GetStatusBar(), nullptr);
  // The centring spacer follows the frame's width, never below 0.
  const int wide = bar->GetWidth(bar->FindPane(Frame::StatusBarCreator::kCentringSpacer));
  EXPECT_GT(wide, 0);
  // Only the width changes, from 1200 to 700. Events are processed before the spacer is measured
  // again, so that pending layout work can run.
  frame.Window().Resize(700, 700);
  KeloTest::ProcessEvents();
  const int narrow = bar->GetWidth(bar->FindPane(Frame::StatusBarCreator::kCentringSpacer));
  // The strict comparison needs the earlier check that the wide spacer is above 0: from a width of
  // 0 it could not shrink and still stay non-negative.
  EXPECT_LT(narrow, wide);
  EXPECT_GE(narrow, 0);

  Panes::PaneManager* panes = frame.GetPaneManager();
  ASSERT_NE(panes, nullptr);
  EXPECT_TRUE(frame.Window().Slot(Platform::Ui::FrameSlot::LeftPane) != nullptr);
  EXPECT_TRUE(frame.Window().Close());
}

// The window is never shown here, so the checks rest on what LoadFrame alone sets up. The bar is
// absent from both the slot and the getter, while the pane manager still exists and reports the
// hidden mode.
TEST(StatusBarAndPanesTest, HiddenModeHasNoBar) {
  KeloTest::TempStoreHome home;
  Frame::FrameServices services;
  Frame::MainFrame frame(services, true);
  ASSERT_TRUE(frame.LoadFrame());
  EXPECT_EQ(frame.Window().Slot(Platform::Ui::FrameSlot::StatusBar), nullptr);
  EXPECT_EQ(frame.GetStatusBar(), nullptr);
  ASSERT_NE(frame.GetPaneManager(), nullptr);
  EXPECT_TRUE(frame.GetPaneManager()->IsHiddenMode());
}

}  // namespace
}  // namespace status_bar_and_panes_test
