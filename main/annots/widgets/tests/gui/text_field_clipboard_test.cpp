// The clipboard of a text field being edited in the program's view: copying turns every line
// break into CR LF, cutting takes the text as it is, a password field gives nothing away, and a
// paste is held to the field's maximum length.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/clipboard.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace text_field_clipboard_test {
namespace {

// A multiline field, a password field and a field of at most four characters, one below the other.
std::string FieldsPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] /DA (/Helv 10 Tf 0 g) /DR "
                "<< /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 5 0 R 6 0 R] >>");
  const std::string widget = "<< /Type /Annot /Subtype /Widget /FT /Tx /P 3 0 R /F 4 ";
  pdf.AddObject(4, widget + "/T (multi) /Ff 4096 /Rect [50 200 250 260] >>");
  pdf.AddObject(5, widget + "/T (pass) /Ff 8192 /Rect [50 150 250 170] >>");
  pdf.AddObject(6, widget + "/T (short) /MaxLen 4 /Rect [50 100 250 120] >>");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

const Math::Rectangle kMulti(50, 260, 250, 200);
const Math::Rectangle kPass(50, 170, 250, 150);
const Math::Rectangle kShort(50, 120, 250, 100);

enum class Edit { kCopy, kCut, kPaste };

TEST(TextFieldClipboardTest, CopyCutAndPasteOfTheFieldBeingEdited) {
  KeloTest::OpenedProgram program;
  const auto file = program.scratch / "fields.pdf";
  KeloTest::WriteFile(file, FieldsPdf());
  ASSERT_TRUE(program.Open(file));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  auto& widgets = *program.binding->GetAnnotationManagers().widget;
  const struct Row {
    const char* name;
    Math::Rectangle field;
    const wchar_t* text;  // the field's text, all of it selected (nothing for a paste)
    Edit edit;
    const wchar_t* clipboardBefore;
    const wchar_t* clipboardAfter;
    const wchar_t* textAfter;
  } rows[] = {
      {"copy makes every break CR LF", kMulti, L"a\rb\nc\r\nd", Edit::kCopy, L"x", L"a\r\nb\r\nc\r\nd",
       L"a\rb\nc\r\nd"},
      {"cut takes the text as it is", kMulti, L"a\rb\nc\r\nd", Edit::kCut, L"x", L"a\rb\nc\r\nd", L""},
      {"a password is not copied", kPass, L"secret", Edit::kCopy, L"x", L"x", L"secret"},
      {"a password is not cut", kPass, L"secret", Edit::kCut, L"x", L"x", L"secret"},
      {"a paste stops at the maximum length", kShort, nullptr, Edit::kPaste, L"abcdef", L"abcdef", L"abcd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FormFillTest::Click(view, FormFillTest::Middle(view, row.field));
    auto* focused = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->GetRect(), row.field);
    Core::TextWidgetAnnotation& text = *focused->GetTextWidget();
    if (row.text) {
      text.SetText(row.text);
      text.SelectAll();
    }
    Platform::Ui::ClipboardContent before;
    before.text = row.clipboardBefore;
    Platform::Ui::Clipboard::Set(before);
    switch (row.edit) {
      case Edit::kCopy:
        EXPECT_EQ(program.binding->CanCopy(), !text.IsPasswordField());
        program.binding->Copy();
        break;
      case Edit::kCut: program.binding->Cut(); break;
      case Edit::kPaste:
        EXPECT_TRUE(program.binding->CanPaste());
        program.binding->Paste(false);
        break;
    }
    EXPECT_EQ(Platform::Ui::Clipboard::Text().value_or(L"(none)"), row.clipboardAfter);
    EXPECT_EQ(text.GetText(), row.textAfter);
    // Nothing of it is stored: the field's value stays as it was until the field is left.
    text.SetText(L"");
    FormFillTest::ClickBeside(view);
  }
  // Only the multiline field has room for a scroll bar.
  for (const auto& [field, width] : {std::pair{kMulti, 12.0f}, std::pair{kShort, 0.0f}}) {
    FormFillTest::Click(view, FormFillTest::Middle(view, field));
    auto* focused = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
    ASSERT_NE(focused, nullptr);
    EXPECT_FLOAT_EQ(focused->GetScrollBarStrip().width, width);
  }
}

}  // namespace
}  // namespace text_field_clipboard_test
