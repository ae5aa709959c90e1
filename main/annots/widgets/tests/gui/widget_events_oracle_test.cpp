// The events of form fields as a user raises them in the program's view, on a pikepdf fixture whose
// scripts answer them: keystrokes while typing, a commit's validation, a value shown through its
// format script, a widget's focus, blur, mouse-up and activation scripts. pdftk reads the values
// the saved file holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/form_field.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/child_process.h"
#include "platform/ui/input_event.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace widget_events_oracle_test {
namespace {

namespace Key = Platform::Ui::VirtualKey;
using FormFillTest::Click;
using FormFillTest::ClickBeside;
using FormFillTest::Middle;
using FormFillTest::PdftkValue;

// The fixture's fields are 200 x 20 from x = 50; each row names the top of its field.
Math::Rectangle FieldAt(float top) { return Math::Rectangle(50, top, 250, top - 20); }

struct EventsForm {
  EventsForm() {
    const auto made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/annots/widgets/tests/gui/make_widget_events_fixture.py").string(), file.string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-pikepdf writes the fixture)";
    opened = made.exitStatus == 0 && program.Open(file);
    if (!opened) return;
    view().SetTool(View::DocumentView::kHand);
    view().SetFitting(View::PageManager::kFitPage, true);
    view().Relayout();
    KeloTest::ProcessEvents();
  }
  View::DocumentView& view() { return program.binding->GetView(); }
  Platform::Ui::Window& window() { return view().GetWindow(); }
  Annots::GUIWidgetAnnotationsManager& widgets() { return *program.binding->GetAnnotationManagers().widget; }
  Annots::GUITextWidgetAnnotation* Focused() {
    return dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets().GetActive());
  }
  std::wstring Value(const wchar_t* name) {
    const auto field = program.form ? program.form->FindField(name) : nullptr;
    return field ? field->GetValue() : L"(no field)";
  }
  void Save() {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(window(), KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
  }

  KeloTest::OpenedProgram program;
  std::filesystem::path file = program.scratch / "events.pdf";
  bool opened = false;
};

TEST(WidgetEventsOracleTest, KeystrokeValidateAndFormatScriptsAnswerWhatIsTyped) {
  KELO_REQUIRE_TOOL("pdftk");
  EventsForm form;
  ASSERT_TRUE(form.opened);
  const struct Row {
    const char* field;
    float top;
    const char* typed;
    const wchar_t* whileTyping;  // the field's text before it loses the focus
    const wchar_t* stored;  // the field's value after
    const wchar_t* shown;  // the widget's text after
  } rows[] = {
      {"plain", 380, "ab", L"ab", L"ab", L"ab"},
      {"reject", 350, "ab", L"", L"", L""},
      {"upper", 320, "ab", L"AB", L"AB", L"AB"},
      {"formatted", 290, "ab", L"ab", L"ab", L"[ab]"},
      {"checked", 260, "bad", L"bad", L"", L""},
      {"a.b", 230, "x", L"b", L"b", L"b"},
      {"fixed", 200, "q", L"Field|Keystroke|fixed|false", L"Field|Keystroke|fixed|false",
       L"Field|Keystroke|fixed|false"},
      // The event carries the text being edited and its caret: "a" makes one character, then "1b" two.
      {"merged", 110, "ab", L"12", L"12", L"12"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    Click(form.view(), Middle(form.view(), FieldAt(row.top)));
    Annots::GUITextWidgetAnnotation* focused = form.Focused();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->GetRect(), FieldAt(row.top));
    KeloTest::TypeText(form.window(), row.typed);
    EXPECT_EQ(focused->GetTextWidget()->GetText(), row.whileTyping);
    const auto widget = std::dynamic_pointer_cast<Core::TextWidgetAnnotation>(focused->GetCoreAnnotation());
    ClickBeside(form.view());
    EXPECT_EQ(form.widgets().GetActive(), nullptr);
    const std::wstring name(row.field, row.field + std::char_traits<char>::length(row.field));
    EXPECT_EQ(form.Value(name.c_str()), row.stored);
    EXPECT_EQ(widget->GetText(), row.shown);
  }

  // A refused keystroke still hands back the change its script left.
  Click(form.view(), Middle(form.view(), FieldAt(350)));
  ASSERT_NE(form.Focused(), nullptr);
  std::wstring change = L"z";
  EXPECT_FALSE(form.Focused()->OnKeystroke(change, false));
  EXPECT_EQ(change, L"?");
  // Backspace asks the keystroke script too: in the refusing field nothing goes.
  form.Focused()->GetTextWidget()->SetText(L"keep");
  form.Focused()->GetTextWidget()->MoveCaretToEnd(false);
  KeloTest::PressKey(form.window(), KeloTest::ToolkitKeyBackspace());
  EXPECT_EQ(form.Focused()->GetTextWidget()->GetText(), L"keep");
  ClickBeside(form.view());

  form.Save();
  for (const Row& row : rows) {
    const std::wstring stored(row.stored);
    EXPECT_EQ(PdftkValue(form.file, row.field), std::string(stored.begin(), stored.end())) << row.field;
  }
}

TEST(WidgetEventsOracleTest, FocusAndBlurScriptsRunOncePerFocusChangeAndActivationSeesTheMouseUpEvent) {
  KELO_REQUIRE_TOOL("pdftk");
  EventsForm form;
  ASSERT_TRUE(form.opened);
  const auto focusField = Middle(form.view(), FieldAt(170));
  // Focus, then the press's release: mouse-up marks the event, activation sees the mark.
  Click(form.view(), focusField);
  EXPECT_EQ(form.Value(L"log"), L"Fo;A:same;");
  // Tab leaves it for the next field below.
  KeloTest::PressKey(form.window(), KeloTest::ToolkitKeyOfVirtualKey(Key::Tab));
  ASSERT_NE(form.Focused(), nullptr);
  EXPECT_EQ(form.Focused()->GetRect(), FieldAt(110));
  EXPECT_EQ(form.Value(L"log"), L"Fo;A:same;Bl;");
  // Shift+Tab comes back: one focus; a click into the focused field: no second one.
  KeloTest::PressKeyWith(form.window(), KeloTest::ToolkitKeyOfVirtualKey(Key::Tab), Platform::Ui::Modifier::Shift);
  EXPECT_EQ(form.Focused()->GetRect(), FieldAt(170));
  Click(form.view(), focusField);
  EXPECT_EQ(form.Value(L"log"), L"Fo;A:same;Bl;Fo;A:same;");
  ClickBeside(form.view());
  EXPECT_EQ(form.Value(L"log"), L"Fo;A:same;Bl;Fo;A:same;Bl;");

  form.Save();
  EXPECT_EQ(PdftkValue(form.file, "log"), "Fo;A:same;Bl;Fo;A:same;Bl;");
}

}  // namespace
}  // namespace widget_events_oracle_test
