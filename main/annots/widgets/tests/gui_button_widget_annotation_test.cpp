// Check boxes, radio buttons and a push button of the form fixture operated in a window-less
// view: the values and undo steps each click and key leaves, and the actions they run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/annots/widgets/button_widget_annotation.h"
#include "main/annots/widgets/gui_button_widget_annotation.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "platform/ui/input_event.h"
#include "testing/pdf_builder.h"

namespace gui_button_widget_annotation_test {
namespace {

namespace Key = Platform::Ui::VirtualKey;
using WidgetsTest::kOnAgree;
using WidgetsTest::kOnRun;
using WidgetsTest::kOnSize;

// One input to the page: a click on a point, or a key pressed and released on the focused field.
struct Input {
  // Read only when key is 0.
  Math::Point click;
  // Zero marks the input as a click, so a key code of 0 can't be played.
  int key = 0;
};
Input Click(const Math::Point& point) { return {point, 0}; }
Input Press(int key) { return {{}, key}; }

// Each case starts from a newly loaded form, plays its inputs in order and then compares both
// field values, the undo steps and the actions run. A value that stays the same must leave no
// step, which is why the radio button clicked twice ends at 1 and the push button at 0.
TEST(GUIButtonWidgetAnnotationTest, ClicksAndKeysOnTheButtons) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    const wchar_t* agree;
    const wchar_t* size;
    int steps;
    // One entry per chain run: {1, 2, 2} is the mouse-up script and activation of the first click,
    // then one more activation by the key.
    std::vector<std::size_t> ran;  // the lengths of the action chains run, in order
  };
  // The key cases click first because a key goes to the focused field. That click already acts: it
  // ticks the check box, so Space turns it back to Off and the case ends with two steps.
  const Case cases[] = {
      {"a click ticks the check box", {Click(kOnAgree)}, L"Yes", L"", 1, {}},
      {"a second click clears it", {Click(kOnAgree), Click(kOnAgree)}, L"Off", L"", 2, {}},
      {"Space on the focused check box ticks it", {Click(kOnAgree), Press(Key::Space)}, L"Off", L"", 2, {}},
      {"a radio button is picked", {Click(kOnSize[1])}, L"Off", L"M", 1, {}},
      {"another radio button takes over", {Click(kOnSize[1]), Click(kOnSize[2])}, L"Off", L"L", 2, {}},
      {"a picked radio button clicked again stays, no step",
       {Click(kOnSize[1]), Click(kOnSize[1])},
       L"Off",
       L"M",
       1,
       {}},
      // The mouse-up script, then the activation chain.
      {"a click on the push button runs its actions", {Click(kOnRun)}, L"Off", L"", 0, {1, 2}},
      {"Space on the push button runs the activation once",
       {Click(kOnRun), Press(Key::Space)},
       L"Off",
       L"",
       0,
       {1, 2, 2}},
      {"Enter on the push button runs the activation once",
       {Click(kOnRun), Press(Key::Return)},
       L"Off",
       L"",
       0,
       {1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetsTest::FormView s;
    ASSERT_TRUE(s.loaded);
    for (const Input& input : c.inputs) {
      if (input.key) {
        // Press and release must both be taken. An activation answering both would show up as one
        // more entry in ran.
        EXPECT_TRUE(s.Widgets().OnKeyDown(input.key));
        EXPECT_TRUE(s.Widgets().OnKeyUp(input.key));
      } else {
        s.Click(input.click);
      }
    }
    EXPECT_EQ(s.Value(L"agree"), c.agree);
    EXPECT_EQ(s.Value(L"size"), c.size);
    EXPECT_EQ(s.Steps(), c.steps);
    // Every value stored is followed by the form's calculations.
    EXPECT_EQ(s.host->calculations, c.steps);
    EXPECT_EQ(s.host->ran, c.ran);
  }
}

TEST(GUIButtonWidgetAnnotationTest, PickingARadioButtonTurnsTheOthersOffAndUndoTurnsItBack) {
  WidgetsTest::FormView s;
  ASSERT_TRUE(s.loaded);
  s.Click(kOnSize[0]);
  s.Click(kOnSize[2]);
  // Joins the appearance states of the three buttons in the order of kOnSize, each followed by a
  // space, so expected strings end in one. A point that hits no button gives "? ".
  const auto states = [&] {
    std::string shown;
    for (const Math::Point& at : kOnSize) {
      const auto* button = dynamic_cast<Annots::GUIButtonWidgetAnnotation*>(s.Widgets().HitTest(at, 0));
      shown += button ? button->GetButtonWidget()->GetAppearanceStateName() + " " : "? ";
    }
    return shown;
  };
  // The state names differ per button, so this also tells which one is on: only the third,
  // although the first was picked before it.
  EXPECT_EQ(states(), "Off Off L ");
  // One undo both clears L and picks S again, so a pick and the clearing of its siblings form a
  // single step.
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(s.Value(L"size"), L"S");
  EXPECT_EQ(states(), "S Off Off ");
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(s.Value(L"size"), L"");
  EXPECT_EQ(states(), "Off Off Off ");
}

// A check box and a radio button whose only appearance state is "Off".
std::string OffOnlyPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R] >>");
  // The /N dictionary names no state besides /Off, so the button has nothing to switch to when
  // clicked.
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Widget /FT /Btn /T (box) /P 3 0 R /F 4 /Rect [100 700 120 720] "
                "/V /Off /AS /Off /AP << /N << /Off 20 0 R >> >> >>");
  // Apart from its name and place, only /Ff sets this field apart from the check box above; both
  // draw with stream 20.
  pdf.AddObject(11,
                "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 49152 /T (radio) /P 3 0 R /F 4 "
                "/Rect [100 600 120 620] /V /Off /AS /Off /AP << /N << /Off 20 0 R >> >> >>");
  pdf.AddStream(20, "/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 20 20 re S");
  // /Size is one more than the highest object number, 20.
  pdf.AddXrefSection("/Size 21 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(GUIButtonWidgetAnnotationTest, AButtonWithNoStateButOffTakesNoClick) {
  AnnotsTest::AnnotatedView s(OffOnlyPdf());
  ASSERT_TRUE(s.loaded);
  // The widgets of this view are built here, before the first press looks for one.
  s.managers.widget->Rebuild(s.view);
  // The middles of the two /Rect entries: 100 to 120 across, 700 to 720 and 600 to 620 up.
  for (const Math::Point at : {Math::Point(110, 710), Math::Point(110, 610)}) {
    s.managers.widget->OnButtonDown(at, 0);
    s.managers.widget->OnButtonUp(at, 0);
    // The press still makes the button active; only its state stays.
    auto* button = dynamic_cast<Annots::GUIButtonWidgetAnnotation*>(s.managers.widget->GetActive());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetButtonWidget()->GetAppearanceStateName(), "Off");
  }
  // Checked once after both buttons, so neither may have left an undo step.
  EXPECT_FALSE(s.document.GetActionHistory().HasActions());
}

}  // namespace
}  // namespace gui_button_widget_annotation_test
