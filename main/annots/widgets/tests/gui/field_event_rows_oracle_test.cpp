// A field's keystroke and format actions, and a widget's own focus and blur actions, changed
// through their rows in the program's properties pane (the editor's part played by the test: it
// changes the tree the row hands it), then the field used with the hand tool and saved: the view
// runs the new actions at once; qpdf, pdftk and pdftotext read the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/annots/annotations/widget_annotation.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/forms/fields/form_field.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/annots/widgets/tests/gui/form_oracle.h"
#include "main/controls/properties/property.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/input_event.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace field_event_rows_oracle_test {
namespace {

using FormFillTest::Middle;

// The "amount" widget has this place in both fixtures below, /Rect [40 236 240 260]. It serves for
// the clicks and for the region pdftotext reads.
const Math::Rectangle kAmountRect(40, 260, 240, 236);
// The height in the /MediaBox of the fixtures, needed to turn page y into a distance from the top.
constexpr float kPageHeight = 300.0f;

// A text field "amount"; with `bracketed` its format action puts the value in brackets.
std::string FormPdf(bool bracketed) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DA (/Helv 12 Tf 0 g) /DR << /Font "
                "<< /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Annots [4 0 R] >>");
  // With this action the value "ab" is shown as "[ab]", so brackets in the saved text would reveal
  // a format that was not removed.
  const std::string actions =
      bracketed ? " /AA << /F << /S /JavaScript /JS (event.value = \"[\" + event.value + \"]\";) >> >>" : "";
  // `actions` is spliced into the dictionary; when it is empty the field has no /AA at all.
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (amount) /P 3 0 R /F 4 /Rect [40 236 240 260] "
                "/DA (/Helv 12 Tf 0 g)" +
                    actions + " >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// The words pdftotext finds inside the rectangle (page space), joined by spaces.
std::string TextInside(const std::filesystem::path& pdf, const Math::Rectangle& rect) {
  // pdftotext measures y down from the top of the page. For kAmountRect that is 300 - 260 = 40 and
  // 300 - 236 = 64, so the region is 40, 40, 200 wide and 24 high.
  const float top = kPageHeight - rect.top;
  const float bottom = kPageHeight - rect.bottom;
  const auto shown = KeloTest::RunTool(
      "pdftotext", {"-x", std::to_string(static_cast<int>(rect.left)), "-y", std::to_string(static_cast<int>(top)),
                    "-W", std::to_string(static_cast<int>(rect.right - rect.left)), "-H",
                    std::to_string(static_cast<int>(bottom - top)), pdf.string(), "-"});
  std::string text;
  // Line ends and the form feed after the page are dropped with nothing put in their place, so a
  // one-line value comes out exactly as shown.
  for (const char c : shown.output)
    if (c != '\n' && c != '\f') text += c;
  return text;
}

// The field-events row of the widget with the caption (the interface's English).
std::shared_ptr<Controls::Property<Controls::EventDialog>> EventRow(Annots::GUIWidgetAnnotation& widget,
                                                                    const std::wstring& caption) {
  // Walks lists, groups and properties and takes the first one that both edits events and has the
  // caption. The result is null when the widget has no such row.
  const auto properties = widget.GetProperties();
  for (const auto& list : properties->lists)
    for (const auto& group : list->groups)
      for (const auto& property : group->properties)
        if (auto row = std::dynamic_pointer_cast<Controls::Property<Controls::EventDialog>>(property);
            row && property->name == caption)
          return row;
  return nullptr;
}

// One change made through a row, what is then typed, and what each tool must find in the saved
// file.
struct Row {
  const char* name;
  bool bracketed;  // the fixture's format action
  const wchar_t* caption;  // the row changed
  const wchar_t* script;  // added to its actions; null: they are all removed
  const char* typed;
  const char* stored;  // pdftk's value
  const char* shown;  // the words pdftotext finds in the field
  const char* actionKey;  // the AA key qpdf finds in the field; null: none
};

TEST(FieldEventRowsOracleTest, ActionsSetFromTheRowsRunInTheView) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("pdftotext");
  // A format changes only what is shown: 1234.5 stays the value while the page reads 1,234.50. A
  // keystroke action acts earlier, on the value itself: typing 12a3 leaves 123.
  const Row rows[] = {
      {"a number format", false, L"Format", L"AFNumber_Format(2, 0, 0, 0, \"\", true);", "1234.5", "1234.5", "1,234.50",
       "/F"},
      {"a number keystroke refuses letters", false, L"Modify", L"AFNumber_Keystroke(2, 0, 0, 0, \"\", true);", "12a3",
       "123", "123", "/K"},
      {"the format removed", true, L"Format", nullptr, "ab", "ab", "ab", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh program and file for each row, so no action or value carries over.
    KeloTest::OpenedProgram program;
    const auto file = program.scratch / "Preço.pdf";
    KeloTest::WriteFile(file, FormPdf(row.bracketed));
    ASSERT_TRUE(program.Open(file));
    View::DocumentView& view = program.binding->GetView();
    view.SetFitting(View::PageManager::kFitPage, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    auto& widgets = *program.binding->GetAnnotationManagers().widget;
    const auto field = program.form->FindField(L"amount");
    ASSERT_NE(field, nullptr);
    // The row belongs to the view's annotation, so the field's first widget is looked up among the
    // view's managers to get from the core object to it.
    auto* widget = dynamic_cast<Annots::GUIWidgetAnnotation*>(
        program.binding->GetAnnotationManagers().Find(field->GetFirstWidget().get()).get());
    ASSERT_NE(widget, nullptr);

    const auto events = EventRow(*widget, row.caption);
    ASSERT_NE(events, nullptr);
    // The editor's round trip: Get hands out a value with a tree of actions, the tree is changed,
    // and Set gives the value back to the field.
    Controls::EventDialog value = events->Get();
    ASSERT_NE(value.tree, nullptr) << "the row hands its editor the field's actions";
    if (row.script)
      value.tree->AddJavaScript(row.script);
    else
      value.tree->Clear();
    events->Set(value);
    // Read again through the row, not from `value`, so it shows what Set stored. The row with the
    // format starts with one action and must end with none.
    EXPECT_EQ(events->Get().actions->size(), row.script ? 1u : 0u);

    // The document is not reopened, so the click and the typing below meet the actions as just
    // set.
    view.SetTool(View::DocumentView::kHand);
    FormFillTest::Click(view, Middle(view, kAmountRect));
    // The keys that follow are sent to the window, so they only reach the field if the click made
    // it active.
    ASSERT_NE(widgets.GetActive(), nullptr);
    KeloTest::TypeText(view.GetWindow(), row.typed);
    // Tab leaves the field and so ends the entry before the file is saved.
    KeloTest::PressKey(view.GetWindow(), KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Tab));
    {
      // Has to be in place before Ctrl+S, since the dialog appears while the key is handled.
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
      KeloTest::PressKeyWith(view.GetWindow(), KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
    }
    ASSERT_TRUE(KeloTest::QpdfCheck(file));
    // pdftk gives the stored value and pdftotext the text drawn for it; the format case needs
    // both, as the two differ there.
    EXPECT_EQ(FormFillTest::PdftkValue(file, "amount"), row.stored);
    EXPECT_EQ(TextInside(file, kAmountRect), row.shown);
    const KeloTest::Json saved = FormOracle::AcroFormField(file, "amount");
    const KeloTest::Json objects = KeloTest::QpdfObjectsReport(file);
    // Follows a reference by one step. A string that names no object, such as "/JavaScript", and
    // any value that is not a string come back unchanged, so it can be used whether an entry is
    // written in place or as a separate object.
    const auto resolve = [&](const KeloTest::Json& value) {
      return value.is_string() && objects.contains("obj:" + value.get<std::string>())
                 ? objects["obj:" + value.get<std::string>()]["value"]
                 : value;
    };
    const KeloTest::Json dictionary = resolve(saved["object"]);
    ASSERT_TRUE(dictionary.is_object()) << saved;
    // Stays null when the field has no /AA, which the last row accepts below.
    const KeloTest::Json actions = dictionary.contains("/AA") ? resolve(dictionary["/AA"]) : KeloTest::Json();
    if (row.actionKey) {
      ASSERT_TRUE(actions.is_object()) << dictionary;
      const KeloTest::Json action = resolve(actions[row.actionKey]);
      EXPECT_EQ(action.value("/S", ""), "/JavaScript") << action;
      // Only the start of the function names is searched for, as qpdf puts a "u:" before the text
      // of a string.
      EXPECT_NE(action.value("/JS", "").find("AFNumber_"), std::string::npos) << action;
    } else {
      // Removing the only action may leave no /AA at all or one without /F; both mean that the
      // format is gone.
      EXPECT_TRUE(actions.is_null() || !actions.contains("/F")) << dictionary;
    }
  }
}

// A text field "amount" whose keystroke action accepts everything and whose blur action writes
// "b" into the read-only field "seen".
std::string WidgetActionsPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] /DA (/Helv 12 Tf 0 g) /DR << "
                "/Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Annots [4 0 R 5 0 R] >>");
  // Field and widget are one dictionary here, so the field's /K and the widget's own /Bl lie in
  // the same /AA. Changing one must not lose the other.
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (amount) /P 3 0 R /F 4 /Rect [40 236 240 260] "
                "/DA (/Helv 12 Tf 0 g) /AA << /K << /S /JavaScript /JS (event.rc = true;) >> /Bl << /S /JavaScript "
                "/JS (this.getField(\"seen\").value += \"b\";) >> >> >>");
  // /Ff 1 makes "seen" read-only. It starts empty and the scripts append to it, so its value is a
  // record of which actions ran and in what order.
  pdf.AddObject(5,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (seen) /Ff 1 /P 3 0 R /F 4 /Rect [40 136 240 160] "
                "/DA (/Helv 12 Tf 0 g) >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// Focus and blur belong to the widget rather than to the field. The test sets them through their
// rows, counts the undo steps this leaves, then moves the focus in and out once and reads the
// record in "seen".
TEST(FieldEventRowsOracleTest, AWidgetsOwnFocusAndBlurActionsSetFromTheRows) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  // Capital letters mark the new scripts; the fixture's own blur writes a small "b".
  const std::wstring focusScript = L"this.getField(\"seen\").value += \"F\";";
  const std::wstring blurScript = L"this.getField(\"seen\").value += \"B\";";
  // `steps` counts the steps still in effect after the optional Ctrl+Z, not all that the history
  // holds.
  struct Case {
    const char* name;
    bool setFocus;  // Focus gains a script
    bool replaceBlur;  // Blur's script is replaced
    bool undo;  // one Ctrl+Z after the rows
    int steps;  // undo steps the rows leave
    const char* seen;  // pdftk's value of "seen" after a focus and a blur
    bool savedFocus;  // qpdf finds /Fo
    const char* savedBlur;  // what the saved /Bl script writes
  };
  // "FB" is the new focus script followed by the new blur script. In the second case only the blur
  // makes a step, and the undo brings the old script back, hence "b". In the third both rows are
  // set unchanged and must record nothing.
  const Case cases[] = {
      {"focus added, blur replaced", true, true, false, 2, "FB", true, "\"B\""},
      {"the blur replaced, then undone", false, true, true, 0, "b", false, "\"b\""},
      {"the rows opened and left as they were", false, false, false, 0, "b", false, "\"b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::OpenedProgram program;
    const auto file = program.scratch / "Ação.pdf";
    KeloTest::WriteFile(file, WidgetActionsPdf());
    ASSERT_TRUE(program.Open(file));
    View::DocumentView& view = program.binding->GetView();
    view.SetFitting(View::PageManager::kFitPage, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    const auto field = program.form->FindField(L"amount");
    ASSERT_NE(field, nullptr);
    auto* widget = dynamic_cast<Annots::GUIWidgetAnnotation*>(
        program.binding->GetAnnotationManagers().Find(field->GetFirstWidget().get()).get());
    ASSERT_NE(widget, nullptr);

    const auto focus = EventRow(*widget, L"Focus");
    const auto blur = EventRow(*widget, L"Blur");
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(blur, nullptr);
    // Both values are taken before either is set, as if both rows had been opened first.
    Controls::EventDialog focusValue = focus->Get();
    Controls::EventDialog blurValue = blur->Get();
    ASSERT_NE(focusValue.tree, nullptr) << "an empty trigger can be edited";
    ASSERT_NE(blurValue.tree, nullptr);
    EXPECT_EQ(blurValue.actions->size(), 1u);
    if (c.setFocus) focusValue.tree->AddJavaScript(focusScript);
    if (c.replaceBlur) {
      // Cleared first, because adding alone would keep the fixture's script beside the new one.
      blurValue.tree->Clear();
      blurValue.tree->AddJavaScript(blurScript);
    }
    // Set is called even for a row that was not changed; the expected counts rely on that making
    // no undo step.
    focus->Set(focusValue);
    blur->Set(blurValue);
    // Read before the Ctrl+Z, so it tells how many steps the rows recorded, whatever is undone
    // afterwards.
    const int last = program.document->GetActionHistory().GetLast();
    if (c.undo)
      KeloTest::PressKeyWith(view.GetWindow(), KeloTest::ToolkitKeyOfLetter('Z'), Platform::Ui::Modifier::Control);
    // The current position is an index that drops with an undo: in the second case it goes from 0
    // to -1, giving 0 steps, while `last` is still 0 and gives 1.
    EXPECT_EQ(program.document->GetActionHistory().GetCurrent() + 1, c.steps);
    EXPECT_EQ(last + 1, c.undo ? 1 : c.steps);

    view.SetTool(View::DocumentView::kHand);
    FormFillTest::Click(view, Middle(view, kAmountRect));
    // The click on the field runs the focus action and the one beside it the blur action. Nothing
    // is typed, so "seen" gets one letter from each action that exists.
    FormFillTest::ClickBeside(view);
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
      KeloTest::PressKeyWith(view.GetWindow(), KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
    }
    ASSERT_TRUE(KeloTest::QpdfCheck(file));
    EXPECT_EQ(FormFillTest::PdftkValue(file, "seen"), c.seen);
    const KeloTest::Json saved = FormOracle::AcroFormField(file, "amount");
    const KeloTest::Json objects = KeloTest::QpdfObjectsReport(file);
    const auto resolve = [&](const KeloTest::Json& value) {
      return value.is_string() && objects.contains("obj:" + value.get<std::string>())
                 ? objects["obj:" + value.get<std::string>()]["value"]
                 : value;
    };
    const KeloTest::Json dictionary = resolve(saved["object"]);
    // Taken without asking whether it exists: the keystroke action keeps the dictionary alive in
    // every case.
    const KeloTest::Json actions = resolve(dictionary["/AA"]);
    ASSERT_TRUE(actions.is_object()) << dictionary;
    // The field's own keystroke action shares the dictionary and stays.
    EXPECT_EQ(resolve(actions["/K"]).value("/JS", ""), "u:event.rc = true;") << actions;
    // Where no focus script was added, setting the untouched empty row must not leave a /Fo entry
    // in the file.
    EXPECT_EQ(actions.contains("/Fo"), c.savedFocus) << actions;
    if (c.savedFocus) {
      EXPECT_EQ(resolve(actions["/Fo"]).value("/S", ""), "/JavaScript") << actions;
    }
    // The search tells capital from small letters, so it separates the new script from the
    // restored one.
    EXPECT_NE(resolve(actions["/Bl"]).value("/JS", "").find(c.savedBlur), std::string::npos) << actions;
  }
}

}  // namespace
}  // namespace field_event_rows_oracle_test
