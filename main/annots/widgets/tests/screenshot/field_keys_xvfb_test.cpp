// The keys a focused text field owns, pressed on the virtual X server: Ctrl+A selects the field's
// text (never the page's, and the tool stays), the clipboard and undo keys, Home and End, Ctrl
// with the arrows, Home, End and Backspace, and Shift with the arrows. Each row edits its own
// field of a Letter form; after Ctrl+S pdftk reads every value back. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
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
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/document/controller/document_view_binding.h"
#include "main/view/window/tests/letter_form_fixture.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace field_keys_xvfb_test {
namespace {

using namespace std::chrono_literals;
using XdotoolDriver::Xdo;

struct Row {
  const char* field;
  Math::Rectangle rect;  // as make_letter_form_fixture.py places it
  std::vector<std::vector<std::string>> input;  // xdotool commands, one after another
  const char* value;  // what pdftk reads after the save
};

std::vector<std::string> Keys(std::initializer_list<const char*> keys) {
  std::vector<std::string> command{"key", "--delay", "40"};
  command.insert(command.end(), keys.begin(), keys.end());
  return command;
}

std::vector<std::string> Type(const char* text) { return {"type", "--delay", "40", text}; }

TEST(FieldKeysXvfbOracleTest, KeysOfAFocusedFieldEditItsTextAndPdftkReadsTheSavedValues) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftk");
  const Row rows[] = {
      // Ctrl+A, then what is typed replaces the whole text.
      {"name", {200, 744, 420, 720}, {Keys({"ctrl+a"}), Type("x")}, "x"},
      // Shift+Left selects from the end; Ctrl+X cuts it; Home, then Ctrl+V puts it first.
      {"street",
       {200, 624, 420, 600},
       {Keys(
           {"End", "shift+Left", "shift+Left", "shift+Left", "shift+Left", "shift+Left", "ctrl+x", "Home", "ctrl+v"})},
       "Haute12 Rue "},
      // Ctrl+A and Ctrl+C copy the field's text; End and Ctrl+V add it again.
      {"city", {200, 504, 420, 480}, {Keys({"ctrl+a", "ctrl+c", "End", "ctrl+v"})}, "LyonLyon"},
      // Ctrl+Z takes back what was typed; a digit goes on from there.
      {"phone", {200, 384, 420, 360}, {Keys({"End"}), Type("9"), Keys({"ctrl+z"}), Type("7")}, "555 01427"},
      // Ctrl+End, Ctrl+Backspace takes the last word; Ctrl+Left goes to the word before.
      {"email",
       {200, 264, 420, 240},
       {Keys({"ctrl+End", "ctrl+BackSpace", "ctrl+Left"}), Type("my")},
       "zoe@myexample."},
      // Home, Shift+End selects to the end; typing replaces it.
      {"notes", {200, 144, 420, 120}, {Keys({"Home", "shift+End"}), Type("Done")}, "Done"},
  };

  XdotoolDriver::ProgramHome home;
  const auto form = home.scratch / "Café form.pdf";
  const Platform::ProgramResult made = KeloTest::MakeLetterForm(form);
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(form));
  Documents::DocumentViewBinding* binding = program.binding;
  // The whole Letter page in the view.
  binding->SetZoomFactor(75);
  binding->GoToPage(1);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";
  auto& widgets = *binding->GetAnnotationManagers().widget;
  const int tool = view.GetTool();

  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    const Math::IntegerPoint middle =
        Platform::Ui::ClientToScreen(view.GetWindow(), FormFillTest::Middle(view, row.rect));
    Xdo({"mousemove", std::to_string(middle.x), std::to_string(middle.y)});
    KeloTest::ProcessEvents();
    Xdo({"click", "1"});
    ASSERT_TRUE(KeloTest::WaitUntil(
        [&] { return widgets.GetActive() != nullptr && widgets.GetActive()->GetRect() == row.rect; }, 10s))
        << "the field took no focus";
    const auto* text = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
    ASSERT_NE(text, nullptr);
    for (const auto& command : row.input) {
      Xdo(command);
      KeloTest::ProcessEvents();
    }
    const std::wstring expected = Common::Utf8ToWide(row.value);
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return text->GetTextWidget()->GetText() == expected; }, 10s))
        << "the field holds: " << Common::WideToUtf8(text->GetTextWidget()->GetText());
    // The field kept the keys: the focus and the tool are as they were.
    EXPECT_EQ(widgets.GetActive(), text);
    EXPECT_EQ(view.GetTool(), tool);
  }
  Xdo({"key", "Tab"});
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  program.Close();
  for (const Row& row : rows) EXPECT_EQ(FormFillTest::PdftkValue(form, row.field), row.value) << row.field;
}

}  // namespace
}  // namespace field_keys_xvfb_test
