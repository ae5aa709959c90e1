// The status bar's find box in a real frame, offscreen, typed into as a user would: the keys that
// move the edit's caret and selection (Home, End, Shift with the arrows, Ctrl+A) decide what the
// next typing, Backspace and Delete change.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "main/command/command_ids.h"
#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/status_bar/status_bar_find_edit.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/status_bar_window.h"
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
  auto* line = static_cast<QLineEdit*>(bar->PaneWidget(box->GetPane()));
  ASSERT_NE(line, nullptr);
  // Enabled as with a document open.
  box->Enable();
  ASSERT_TRUE(line->isEnabled());

  struct Step {
    const char* what;
    std::function<void()> keys;
    const wchar_t* text;
  };
  // Straight to the box, as to the focused edit: the offscreen frame gives no window the focus,
  // and its shortcuts would otherwise take Home and the arrows first.
  const auto key = [line](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers);
    QCoreApplication::sendEvent(line, &press);
    QCoreApplication::sendEvent(line, &release);
  };
  const Step steps[] = {
      {"typing", [&] { QTest::keyClicks(line, "theorem"); }, L"theorem"},
      {"Shift+Home, then typing",
       [&] {
         key(Qt::Key_Home, Qt::ShiftModifier);
         QTest::keyClicks(line, "setup");
       },
       L"setup"},
      {"Ctrl+A, then typing",
       [&] {
         key(Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(line, "proof");
       },
       L"proof"},
      {"Home, Delete",
       [&] {
         key(Qt::Key_Home);
         key(Qt::Key_Delete);
       },
       L"roof"},
      {"Left twice from the end, typing there",
       [&] {
         key(Qt::Key_End);
         key(Qt::Key_Left);
         key(Qt::Key_Left);
         QTest::keyClicks(line, "x");
       },
       L"roxof"},
      {"Shift+Left twice, Backspace",
       [&] {
         key(Qt::Key_End);
         key(Qt::Key_Left, Qt::ShiftModifier);
         key(Qt::Key_Left, Qt::ShiftModifier);
         key(Qt::Key_Backspace);
       },
       L"rox"},
      {"Ctrl+A, Delete",
       [&] {
         key(Qt::Key_A, Qt::ControlModifier);
         key(Qt::Key_Delete);
       },
       L""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.keys();
    EXPECT_EQ(box->GetText(), step.text);
    EXPECT_EQ(line->text().toStdWString(), step.text) << "the box shows what it holds";
  }
  EXPECT_TRUE(frame.Window().Close());
}

}  // namespace
}  // namespace find_box_editing_test
