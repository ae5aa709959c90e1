// The form fields of a page in a window-less view: which field a click and Tab give the focus,
// the widgets' own actions run as the focus moves (a damaged one running nothing), and typing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "platform/ui/input_event.h"

namespace gui_widget_annotations_manager_test {
namespace {

namespace Key = Platform::Ui::VirtualKey;

// Five text fields one below the other, in reading order A to E: B is read-only, C hidden, D's
// focus action is not a dictionary and its activation loops, E runs a script on focus and on
// blur.
std::string FormPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] "
                "/DA (/Helv 10 Tf 0 g) >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [14 0 R 13 0 R 12 0 R 11 0 R "
                "10 0 R] >>");
  const char* widget = "<< /Type /Annot /Subtype /Widget /FT /Tx /P 3 0 R /F 4 ";
  pdf.AddObject(10, std::string(widget) + "/T (A) /NM (A) /Rect [100 700 300 720] >>");
  pdf.AddObject(11, std::string(widget) + "/T (B) /NM (B) /Ff 1 /Rect [100 650 300 670] >>");
  pdf.AddObject(12, "<< /Type /Annot /Subtype /Widget /FT /Tx /P 3 0 R /F 2 /T (C) /NM (C) /Rect [100 600 300 620] >>");
  pdf.AddObject(13, std::string(widget) + "/T (D) /NM (D) /Rect [100 550 300 570] /AA << /Fo 20 0 R >> /A 21 0 R >>");
  pdf.AddObject(14, std::string(widget) +
                        "/T (E) /NM (E) /Rect [100 500 300 520] /AA << /Fo << /S /JavaScript /JS (1) >> "
                        "/Bl << /S /JavaScript /JS (2) /Next << /S /JavaScript /JS (3) >> >> >> >>");
  pdf.AddObject(20, "42");
  pdf.AddObject(21, "<< /S /JavaScript /JS (4) /Next 21 0 R >>");
  pdf.AddXrefSection("/Size 22 /Root 1 0 R");
  return pdf.Bytes();
}

const Math::Point kOnA(150, 710);
const Math::Point kOnB(150, 660);
const Math::Point kOnD(150, 560);
const Math::Point kOnE(150, 510);
const Math::Point kBeside(450, 300);

struct Form : AnnotsTest::AnnotatedView {
  Form() : AnnotatedView(FormPdf()) {}
  void BuildWidgets() { managers.widget->Rebuild(view); }
  std::string Active() {
    const auto* active = managers.widget->GetActive();
    return active ? active->GetCoreAnnotation()->GetName() : "";
  }
  Annots::GUIWidgetAnnotationsManager& Widgets() { return *managers.widget; }
};

TEST(GUIWidgetAnnotationsManagerTest, ClicksGiveTheFocusToFieldsThatTakeIt) {
  Form s;
  ASSERT_TRUE(s.loaded);
  s.BuildWidgets();
  // Every widget of the page is on screen, the damaged one too.
  ASSERT_EQ(s.Widgets().GetObjects().size(), 5u);
  EXPECT_NE(s.Widgets().OnButtonDown(kOnA, 0), -1);
  EXPECT_EQ(s.Active(), "A");
  // A read-only field takes no press, and the focus stays.
  EXPECT_EQ(s.Widgets().OnButtonDown(kOnB, 0), -1);
  EXPECT_EQ(s.Active(), "A");
  // Beside every field the focus goes.
  EXPECT_EQ(s.Widgets().OnButtonDown(kBeside, 0), -1);
  EXPECT_EQ(s.Active(), "");
  EXPECT_FALSE(s.Widgets().OnKeyDown(Key::Tab));
}

TEST(GUIWidgetAnnotationsManagerTest, TabVisitsTheFieldsThatTakeTheFocusInReadingOrder) {
  Form s;
  ASSERT_TRUE(s.loaded);
  s.BuildWidgets();
  struct Press {
    bool shift;
    const char* then;
  };
  // From A: B is read-only and C hidden; at the end the order wraps, both ways.
  const Press presses[] = {{false, "D"}, {false, "E"}, {false, "A"}, {true, "E"}, {true, "D"}, {true, "A"}};
  s.Widgets().OnButtonDown(kOnA, 0);
  for (const Press& press : presses) {
    SCOPED_TRACE(press.then);
    if (press.shift) s.Widgets().OnKeyDown(Key::Shift);
    EXPECT_TRUE(s.Widgets().OnKeyDown(Key::Tab));
    if (press.shift) s.Widgets().OnKeyUp(Key::Shift);
    EXPECT_EQ(s.Active(), press.then);
  }
}

TEST(GUIWidgetAnnotationsManagerTest, WithNoOtherFieldToTakeItTheFocusStays) {
  Form s;
  ASSERT_TRUE(s.loaded);
  s.BuildWidgets();
  s.Widgets().OnButtonDown(kOnA, 0);
  for (const char* name : {"D", "E"}) dynamic_cast<Core::WidgetAnnotation&>(*s.CoreOf(0, name)).SetReadOnly(true);
  for (bool shift : {false, true}) {
    if (shift) s.Widgets().OnKeyDown(Key::Shift);
    EXPECT_TRUE(s.Widgets().OnKeyDown(Key::Tab));
    EXPECT_EQ(s.Active(), "A");
  }
  EXPECT_FALSE(s.Widgets().MoveFocus(true));
}

TEST(GUIWidgetAnnotationsManagerTest, FocusAndBlurRunTheWidgetsOwnActionsOnce) {
  Form s;
  ASSERT_TRUE(s.loaded);
  s.BuildWidgets();
  // D's entries are damaged: its focus, press and release run nothing.
  s.Widgets().OnButtonDown(kOnD, 0);
  s.Widgets().OnButtonUp(kOnD, 0);
  EXPECT_EQ(s.Active(), "D");
  EXPECT_TRUE(s.host->ran.empty());
  // To E: its focus action (one action); back to D: its blur action (two in a chain).
  s.Widgets().OnKeyDown(Key::Tab);
  EXPECT_EQ(s.host->ran, (std::vector<std::size_t>{1}));
  s.Widgets().OnButtonDown(kOnE, 0);  // already focused: no second focus
  EXPECT_EQ(s.host->ran, (std::vector<std::size_t>{1}));
  s.Widgets().OnButtonDown(kOnD, 0);
  EXPECT_EQ(s.host->ran, (std::vector<std::size_t>{1, 2}));
}

// One single-line text field of at most four characters.
std::string ShortFieldPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] /DA (/Helv 10 Tf 0 g) >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R] >>");
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /P 3 0 R /F 4 /T (S) /NM (S) /MaxLen 4 "
                "/Rect [100 700 300 720] >>");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(GUIWidgetAnnotationsManagerTest, TypingIntoATextField) {
  constexpr int kUndo = -1;
  struct Case {
    const char* name;
    std::vector<int> input;  // characters, virtual keys as their negation, kUndo for an undo
    std::wstring text;
  };
  const Case cases[] = {
      {"the maximum length cuts", {'1', '2', '3', '4', '5'}, L"1234"},
      {"Home goes to the start", {'a', 'b', -Key::Home, 'c'}, L"cab"},
      {"End goes back to the end", {'a', 'b', -Key::Home, -Key::End, 'c'}, L"abc"},
      {"control characters type nothing", {'a', '\t', 0x01, 0x7F, 'b'}, L"ab"},
      {"Backspace and Delete", {'a', 'b', 'c', -Key::Back, -Key::Home, -Key::Delete}, L"b"},
      {"undo takes back the last character", {'a', 'b', kUndo}, L"a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnnotsTest::AnnotatedView s(ShortFieldPdf());
    ASSERT_TRUE(s.loaded);
    s.managers.widget->Rebuild(s.view);
    Annots::GUIWidgetAnnotationsManager& widgets = *s.managers.widget;
    ASSERT_NE(widgets.OnButtonDown(kOnA, 0), -1);
    // The focus alone changes nothing; typed text not yet stored counts as a change (a save
    // then stores it), so a save is offered at once.
    EXPECT_EQ(s.host->pendingTexts, 0);
    bool missingFont = false;
    for (int input : c.input) {
      if (input == kUndo)
        EXPECT_TRUE(widgets.Undo());
      else if (input < 0)
        EXPECT_TRUE(widgets.OnKeyDown(-input));
      else
        EXPECT_TRUE(widgets.OnChar(static_cast<char32_t>(input), missingFont));
    }
    auto* text = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextWidget()->GetText(), c.text);
    EXPECT_GT(s.host->pendingTexts, 0);
  }
}

}  // namespace
}  // namespace gui_widget_annotations_manager_test
