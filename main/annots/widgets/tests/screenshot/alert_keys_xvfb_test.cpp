// The key that closes a field's validate alert acts in the alert only, under a reparenting window
// manager: 150 typed into a field and Tab open the alert; Return or Escape closes it, let go at
// once or only after the frame has the focus again, and the check box that follows the field in
// tab order stays clear. A range script refuses the value (the field keeps its 40), another only
// warns and keeps it. After Ctrl+S pdftk reads every field back. Runs only under scripts/screenshot (Xvfb, xcb) with
// openbox.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/window_manager.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/document/controller/document_view_binding.h"
#include "platform/child_process.h"
#include "platform/ui/dialog.h"
#include "platform/ui/native_window_id.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace alert_keys_xvfb_test {
namespace {

using namespace std::chrono_literals;
using XdotoolDriver::Xdo;

struct Row {
  const char* kind;  // the field's validate script, as make_alert_form_fixture.py names it
  const char* key;  // what closes the alert
  bool held;  // let go only once the alert is gone and the frame has the focus again
  const char* value;  // what pdftk reads from the text field after the save
};

// The fixture's rows: the text field 120 x 24 at x = 200, the check box 20 x 20 at x = 360.
Math::Rectangle TextRect(int row) {
  const float bottom = 720.0f - 80.0f * static_cast<float>(row);
  return {200, bottom + 24, 320, bottom};
}

std::string XFocus() { return Xdo({"getwindowfocus"}); }

TEST(AlertKeysXvfbOracleTest, TheKeyThatClosesAValidateAlertNeverTicksTheNextCheckBox) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("openbox");
  const Row rows[] = {
      {"range", "Return", false, "40"}, {"range", "Return", true, "40"},  {"range", "Escape", false, "40"},
      {"range", "Escape", true, "40"},  {"warn", "Return", false, "150"}, {"warn", "Return", true, "150"},
      {"warn", "Escape", false, "150"}, {"warn", "Escape", true, "150"},
  };
  const XdotoolDriver::WindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox did not take the screen";
  XdotoolDriver::ProgramHome home;
  const auto form = home.scratch / "Café alerts.pdf";
  std::vector<std::string> arguments{
      KeloTest::SourcePath("main/annots/widgets/tests/screenshot/make_alert_form_fixture.py").string(), form.string()};
  for (const Row& row : rows) arguments.push_back(row.kind);
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", arguments);
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";

  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(form));
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(75);
  binding->GoToPage(1);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";
  auto& widgets = *binding->GetAnnotationManagers().widget;
  const std::string frame = std::to_string(Platform::Ui::NativeWindowId::Of(program.frame->Window()).value);

  for (int index = 0; index < static_cast<int>(std::size(rows)); ++index) {
    const Row& row = rows[index];
    SCOPED_TRACE(std::string(row.kind) + ", " + row.key + (row.held ? " held" : " let go at once"));
    const Math::Rectangle rect = TextRect(index);
    const bool refused = std::string(row.kind) == "range";
    bool tabbed = false, answered = false, early = false;
    std::string shownFocus, backFocus;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& alert) {
      early = !tabbed;
      // The window manager maps, frames and focuses the alert when it will: the keys go once it
      // shows on the screen and has the keyboard.
      KeloTest::GrabShownFromScreen(alert);
      const std::string id = std::to_string(Platform::Ui::NativeWindowId::Of(alert).value);
      KeloTest::WaitUntil([&] { return XFocus() == id; }, 10s);
      shownFocus = XFocus() == id ? "alert" : XFocus();
      if (!row.held) {
        Xdo({"key", row.key});
        answered = true;
        return;
      }
      // Held: let go only once the alert is gone and the frame has the keyboard again.
      Xdo({"keydown", row.key});
      answered = true;
    });
    // A refused value keeps the focus in its field: the click that leaves the row asks again.
    if (refused) responder.Dialog([](Platform::Ui::Dialog& again) { again.EndDialog(Platform::Ui::DialogResult::Ok); });
    const Math::IntegerPoint middle = Platform::Ui::ClientToScreen(view.GetWindow(), FormFillTest::Middle(view, rect));
    Xdo({"mousemove", std::to_string(middle.x), std::to_string(middle.y)});
    KeloTest::ProcessEvents();
    Xdo({"click", "1"});
    ASSERT_TRUE(KeloTest::WaitUntil(
        [&] { return widgets.GetActive() != nullptr && widgets.GetActive()->GetRect() == rect; }, 10s))
        << "the field took no focus";
    const auto* text = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
    ASSERT_NE(text, nullptr);
    Xdo({"key", "--delay", "40", "ctrl+a"});
    Xdo({"type", "--delay", "40", "150"});
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return text->GetTextWidget()->GetText() == L"150"; }, 10s))
        << "the field holds: " << Common::WideToUtf8(text->GetTextWidget()->GetText());

    tabbed = true;
    Xdo({"key", "Tab"});
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return answered && responder.Remaining() == (refused ? 1u : 0u); }, 30s))
        << "no alert; seen: " << responder.Seen().size();
    EXPECT_FALSE(early) << "the alert opened before Tab";
    EXPECT_EQ(shownFocus, "alert") << "the alert never had the keyboard";
    if (row.held) {
      KeloTest::WaitUntil([&] { return XFocus() == frame; }, 10s);
      backFocus = XFocus() == frame ? "frame" : XFocus();
      Xdo({"keyup", row.key});
      EXPECT_EQ(backFocus, "frame") << "the frame did not take the focus back";
    }
    // Whatever the release reached has been handled: the X server and the program are level.
    KeloTest::ProcessEvents();
    Xdo({"getwindowfocus"});
    KeloTest::ProcessEvents();
    // The check box took the focus after a kept value; a refused one keeps it in its field.
    EXPECT_EQ(widgets.GetActive() == text, refused);
    // Leave the row: a click on the page left of the field, right of its label.
    const Math::Point besidePoint = view.PageToView(0, Math::Point(170, (rect.top + rect.bottom) / 2), true);
    const Math::IntegerPoint beside = Platform::Ui::ClientToScreen(
        view.GetWindow(), {static_cast<int>(std::lround(besidePoint.x)), static_cast<int>(std::lround(besidePoint.y))});
    Xdo({"mousemove", std::to_string(beside.x), std::to_string(beside.y)});
    KeloTest::ProcessEvents();
    Xdo({"click", "1"});
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return widgets.GetActive() == nullptr; }, 10s)) << "the focus stayed";
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  program.Close();
  for (int index = 0; index < static_cast<int>(std::size(rows)); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(FormFillTest::PdftkValue(form, "amount" + std::to_string(index)), rows[index].value);
    EXPECT_EQ(FormFillTest::PdftkValue(form, "tick" + std::to_string(index)), "Off");
  }
}

}  // namespace
}  // namespace alert_keys_xvfb_test
