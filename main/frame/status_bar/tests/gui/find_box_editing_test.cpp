// The status bar's find box in a real frame, offscreen, typed into as a user would: the keys that
// move the edit's caret and selection (Home, End, Shift with the arrows, Ctrl+A) decide what the
// next typing, Backspace and Delete change.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main/command/command_ids.h"
#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/status_bar/status_bar_find_edit.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input_event.h"
#include "platform/ui/status_bar_window.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace find_box_editing_test {
namespace {

TEST(FindBoxEditingTest, TypingReplacesWhatTheBoxShowsSelected) {
  KeloTest::TempStoreHome home;
  Frame::FrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1200, 700);
  frame.Window().Show();
  KeloTest::ProcessEvents();
  auto* bar = dynamic_cast<Platform::Ui::StatusBarWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::StatusBar));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(frame.GetStatusBar(), nullptr);
  Frame::StatusBarFindEdit* box = frame.GetStatusBar()->GetFindEdit();
  ASSERT_NE(box, nullptr);
  void* line = bar->PaneWidget(box->GetPane());
  ASSERT_NE(line, nullptr);
  // Enabled as with a document open.
  box->Enable();

  namespace Key = Platform::Ui::VirtualKey;
  constexpr unsigned kShift = Platform::Ui::Modifier::Shift;
  constexpr unsigned kControl = Platform::Ui::Modifier::Control;
  // Straight to the box, as to the focused edit: the offscreen frame gives no window the focus,
  // and its shortcuts would otherwise take Home and the arrows first.
  const auto key = [line](int toolkitKey, unsigned modifiers = 0) {
    KeloTest::PressKeyOnWidget(line, toolkitKey, modifiers);
  };
  const auto type = [line](const char* text) { KeloTest::TypeOnWidget(line, text); };
  const int homeKey = KeloTest::ToolkitKeyOfVirtualKey(Key::Home);
  const int end = KeloTest::ToolkitKeyOfVirtualKey(Key::End);
  const int left = KeloTest::ToolkitKeyOfVirtualKey(Key::Left);
  const int letterA = KeloTest::ToolkitKeyOfLetter('A');
  struct Step {
    const char* what;
    std::function<void()> keys;
    const wchar_t* text;
  };
  const Step steps[] = {
      {"typing", [&] { type("theorem"); }, L"theorem"},
      {"Shift+Home, then typing",
       [&] {
         key(homeKey, kShift);
         type("setup");
       },
       L"setup"},
      {"Ctrl+A, then typing",
       [&] {
         key(letterA, kControl);
         type("proof");
       },
       L"proof"},
      {"Home, Delete",
       [&] {
         key(homeKey);
         key(KeloTest::ToolkitKeyDelete());
       },
       L"roof"},
      {"Left twice from the end, typing there",
       [&] {
         key(end);
         key(left);
         key(left);
         type("x");
       },
       L"roxof"},
      {"Shift+Left twice, Backspace",
       [&] {
         key(end);
         key(left, kShift);
         key(left, kShift);
         key(KeloTest::ToolkitKeyBackspace());
       },
       L"rox"},
      {"Ctrl+A, Delete",
       [&] {
         key(letterA, kControl);
         key(KeloTest::ToolkitKeyDelete());
       },
       L""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.keys();
    EXPECT_EQ(box->GetText(), step.text);
    EXPECT_EQ(KeloTest::EditText(line), step.text) << "the box shows what it holds";
  }
  EXPECT_TRUE(frame.Window().Close());
}

}  // namespace
}  // namespace find_box_editing_test
