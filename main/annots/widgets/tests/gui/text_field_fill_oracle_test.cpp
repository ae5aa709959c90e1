// A text field of a real form filled in the program's view: a click, typing, Tab to the next
// field and Ctrl+S; qpdf, pdftk and pdftotext read the saved file. One Ctrl+Z before saving takes
// the value back out.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/annots/annotations/annotation.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/form_field.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/input_event.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace text_field_fill_oracle_test {
namespace {

using FormFillTest::Middle;
using FormFillTest::PdftkValue;

// The fields of form-text-js-qdf.pdf as qpdf shows them: the one typed into, and the one after it
// in reading order (the first below it).
const Math::Rectangle kPinRect(248.329f, 152.36f, 275.235f, 139.36f);
const Math::Rectangle kNextRect(31.944f, 87.285f, 249.944f, 72.285f);
constexpr float kPageHeight = 324.0f;

// The value qpdf's acroform report gives the field; null when it has none.
KeloTest::Json AcroFormValue(const std::filesystem::path& pdf, const std::string& name) {
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  for (const auto& field : report["acroform"]["fields"])
    if (field.value("fullname", "") == name) return field["value"];
  ADD_FAILURE() << "no field " << name << " in " << listed.output;
  return {};
}

// Whether pdftotext places the word inside the rectangle (page space, y up).
bool WordInside(const std::filesystem::path& pdf, const std::string& word, const Math::Rectangle& rect) {
  const auto shown = KeloTest::RunTool("pdftotext", {"-bbox", pdf.string(), "-"});
  const std::string tail = ">" + word + "</word>";
  for (std::size_t at = shown.output.find(tail); at != std::string::npos; at = shown.output.find(tail, at + 1)) {
    const std::size_t start = shown.output.rfind("<word", at);
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (std::sscanf(shown.output.c_str() + start, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &xMin, &yMin,
                    &xMax, &yMax) != 4)
      continue;
    const float bottom = kPageHeight - yMax;
    const float top = kPageHeight - yMin;
    if (xMin >= rect.left && xMax <= rect.right && bottom >= rect.bottom - 0.5f && top <= rect.top + 0.5f) return true;
  }
  return false;
}

struct Row {
  const char* name;
  bool undoFirst;
  bool commentsHidden;
  const char* saved;  // the value read back; empty for none
};

TEST(TextFieldFillOracleTest, TypedValueIsSavedAndOneUndoTakesItBack) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("pdftotext");
  const auto sample = KeloTest::SamplePath("form-text-js-qdf.pdf");
  KELO_REQUIRE_FILE(sample);
  namespace Key = Platform::Ui::VirtualKey;
  const Row rows[] = {
      {"saved", false, false, "1234"},
      {"undone before saving", true, false, ""},
      {"comments hidden", false, true, "1234"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::OpenedProgram program;
    const auto copy = program.scratch / "form.pdf";
    std::filesystem::copy_file(sample, copy);
    // The samples are read-only, and a read-only file is saved under a new name.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_TRUE(program.Open(copy));
    View::DocumentView& view = program.binding->GetView();
    view.SetTool(View::DocumentView::kHand);
    view.SetFitting(View::PageManager::kFitPage, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    if (row.commentsHidden) view.SetCommentsHidden(true);
    Platform::Ui::Window& window = view.GetWindow();

    const Math::IntegerPoint at = Middle(view, kPinRect);
    view.OnLButtonDown(0, at);
    view.OnLButtonUp(0, at);
    auto& widgets = *program.binding->GetAnnotationManagers().widget;
    ASSERT_NE(widgets.GetActive(), nullptr);
    EXPECT_EQ(widgets.GetActive()->GetRect(), kPinRect);
    KeloTest::TypeText(window, "1234");
    KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Tab));
    ASSERT_NE(widgets.GetActive(), nullptr);
    EXPECT_EQ(widgets.GetActive()->GetRect(), kNextRect);
    if (row.undoFirst)
      KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('Z'), Platform::Ui::Modifier::Control);
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
      KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
    }
    ASSERT_TRUE(KeloTest::QpdfCheck(copy));
    const KeloTest::Json value = AcroFormValue(copy, "txtPINNum");
    EXPECT_EQ(PdftkValue(copy, "txtPINNum"), row.saved);
    if (*row.saved) {
      ASSERT_TRUE(value.is_string()) << value.dump();
      // qpdf writes text strings with a "u:" in front.
      EXPECT_EQ(value.get<std::string>(), std::string("u:") + row.saved);
      EXPECT_TRUE(WordInside(copy, row.saved, kPinRect));
    } else {
      EXPECT_TRUE(value.is_null()) << value.dump();
    }
  }
}

// A text field whose validate script refuses "bad", and one after it.
std::string ValidatedFormPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] /DA (/Helv 10 Tf 0 g) /DR << /Font "
                "<< /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Annots [4 0 R 5 0 R] >>");
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (word) /P 3 0 R /F 4 /Rect [50 100 250 120] "
                "/AA << /V << /S /JavaScript /JS (if \\(event.value == \"bad\"\\) event.rc = false;) >> >> >>");
  pdf.AddObject(5, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (next) /P 3 0 R /F 4 /Rect [50 50 250 70] >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// Ctrl+S while the caret is still in the field: the save stores what was typed (the field gives
// up the focus first), and the save is offered from the first character typed.
TEST(TextFieldFillOracleTest, CtrlSWhileTypingSavesTheTypedText) {
  KELO_REQUIRE_TOOL("pdftk");
  const auto sample = KeloTest::SamplePath("form-text-js-qdf.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  const auto copy = program.scratch / "Café.pdf";
  std::filesystem::copy_file(sample, copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  ASSERT_TRUE(program.Open(copy));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  Platform::Ui::Window& window = view.GetWindow();
  const Math::IntegerPoint at = Middle(view, kPinRect);
  view.OnLButtonDown(0, at);
  view.OnLButtonUp(0, at);
  ASSERT_NE(program.binding->GetAnnotationManagers().widget->GetActive(), nullptr);
  KeloTest::TypeText(window, "1234");
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Platform::Ui::Modifier::Control);
  }
  EXPECT_EQ(PdftkValue(copy, "txtPINNum"), std::string("1234"));
  EXPECT_EQ(program.binding->GetAnnotationManagers().widget->GetActive(), nullptr);
}

TEST(TextFieldFillOracleTest, AValidateScriptThatRefusesTheTextLeavesTheStoredValue) {
  KeloTest::OpenedProgram program;
  const auto file = program.scratch / "validated.pdf";
  KeloTest::WriteFile(file, ValidatedFormPdf());
  ASSERT_TRUE(program.Open(file));
  ASSERT_NE(program.form, nullptr);
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  Platform::Ui::Window& window = view.GetWindow();
  auto& widgets = *program.binding->GetAnnotationManagers().widget;
  const auto field = program.form->FindField(L"word");
  ASSERT_NE(field, nullptr);
  const Math::Rectangle rect(50, 120, 250, 100);
  struct Typed {
    const char* text;
    const wchar_t* stored;
  };
  for (const Typed& typed : {Typed{"good", L"good"}, Typed{"bad", L"good"}, Typed{"fine", L"fine"}}) {
    SCOPED_TRACE(typed.text);
    const Math::IntegerPoint at = Middle(view, rect);
    view.OnLButtonDown(0, at);
    view.OnLButtonUp(0, at);
    ASSERT_NE(widgets.GetActive(), nullptr);
    // The field's text is selected by nothing: the typed text replaces it after a clear.
    for (std::size_t i = 0; i < 4; ++i) KeloTest::PressKey(window, KeloTest::ToolkitKeyBackspace());
    KeloTest::TypeText(window, typed.text);
    // A click beside the field takes the focus away and commits.
    view.OnLButtonDown(0, {1, 1});
    view.OnLButtonUp(0, {1, 1});
    EXPECT_EQ(widgets.GetActive(), nullptr);
    EXPECT_EQ(field->GetValue(), typed.stored);
    // What the widget shows is what the document holds.
    const auto widget = std::dynamic_pointer_cast<Core::TextWidgetAnnotation>(field->GetFirstWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetText(), typed.stored);
  }
}

// Tab after a value the validate script refuses: the focus stays in the field with what was
// typed, to be mended; once it is accepted Tab goes on.
TEST(TextFieldFillOracleTest, TabAfterARefusedValueKeepsTheFocusInTheField) {
  KeloTest::OpenedProgram program;
  const auto file = program.scratch / "validated.pdf";
  KeloTest::WriteFile(file, ValidatedFormPdf());
  ASSERT_TRUE(program.Open(file));
  ASSERT_NE(program.form, nullptr);
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  Platform::Ui::Window& window = view.GetWindow();
  auto& widgets = *program.binding->GetAnnotationManagers().widget;
  const auto field = program.form->FindField(L"word");
  ASSERT_NE(field, nullptr);
  const Math::Rectangle rect(50, 120, 250, 100);
  const Math::IntegerPoint at = Middle(view, rect);
  view.OnLButtonDown(0, at);
  view.OnLButtonUp(0, at);
  ASSERT_NE(widgets.GetActive(), nullptr);
  KeloTest::TypeText(window, "bad");
  KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Tab));
  ASSERT_NE(widgets.GetActive(), nullptr);
  EXPECT_EQ(widgets.GetActive()->GetRect(), rect);
  const auto* text = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetTextWidget()->GetText(), L"bad");
  EXPECT_EQ(field->GetValue(), L"");
  // A click on the other field keeps it too.
  view.OnLButtonDown(0, Middle(view, Math::Rectangle(50, 70, 250, 50)));
  view.OnLButtonUp(0, Middle(view, Math::Rectangle(50, 70, 250, 50)));
  EXPECT_EQ(widgets.GetActive()->GetRect(), rect);

  for (int i = 0; i < 3; ++i) KeloTest::PressKey(window, KeloTest::ToolkitKeyBackspace());
  KeloTest::TypeText(window, "fine");
  KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Tab));
  ASSERT_NE(widgets.GetActive(), nullptr);
  EXPECT_EQ(widgets.GetActive()->GetRect(), Math::Rectangle(50, 70, 250, 50));
  EXPECT_EQ(field->GetValue(), L"fine");
}

}  // namespace
}  // namespace text_field_fill_oracle_test
