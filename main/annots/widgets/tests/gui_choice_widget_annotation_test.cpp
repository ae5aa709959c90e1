// The list box and the editable combo box of the form fixture operated in a window-less view:
// rows chosen by keys, clicks and the wheel, the drop-down list, typing, and the value each
// leaves in the field when the focus goes, with its undo step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/annots/widgets/choice_widget_annotation.h"
#include "main/annots/widgets/gui_choice_widget_annotation.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "platform/ui/input_event.h"

namespace gui_choice_widget_annotation_test {
namespace {

namespace Key = Platform::Ui::VirtualKey;
using WidgetsTest::kOnCity;
using WidgetsTest::kOnCityButton;
using WidgetsTest::kOnColour;

constexpr float kRow = 12;
constexpr float kInset = 2;

// The middle of a row of the colour list, the first row shown being `top`.
Math::Point ColourRow(int row, int top = 0) {
  return {100, WidgetsTest::kColourRect.top - kInset - kRow * static_cast<float>(row - top) - kRow / 2};
}

// The middle of a row of an open drop-down list.
Math::Point DropDownRow(const Annots::GUIChoiceWidgetAnnotation& combo, int row) {
  const Math::Rectangle rect = combo.GetDropDown()->GetRect();
  const float top = std::max(rect.top, rect.bottom);
  return {100, top - kInset - kRow * static_cast<float>(row) - kRow / 2};
}

// One input: a key (positive), a character (as the negation of its code), a click or a wheel
// turn.
struct Input {
  enum Kind { kKey, kChar, kClick, kWheel } kind;
  int code = 0;
  Math::Point at;
};
Input K(int key) { return {Input::kKey, key, {}}; }
Input C(char c) { return {Input::kChar, c, {}}; }
Input Click(const Math::Point& at) { return {Input::kClick, 0, at}; }
Input Wheel(int notches) { return {Input::kWheel, notches, kOnColour}; }

void Play(WidgetsTest::FormView& s, const std::vector<Input>& inputs) {
  bool missingFont = false;
  for (const Input& input : inputs) {
    switch (input.kind) {
      case Input::kKey: s.Widgets().OnKeyDown(input.code); break;
      case Input::kChar: s.Widgets().OnChar(static_cast<char32_t>(input.code), missingFont); break;
      case Input::kClick: s.Click(input.at); break;
      case Input::kWheel: s.Widgets().OnWheel(static_cast<float>(input.code), input.at, 0); break;
    }
  }
}

TEST(GUIChoiceWidgetAnnotationTest, TheListBoxsRowsByKeysClicksAndTheWheel) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    int row;  // current row before the focus goes
    int top;  // first row shown
    const wchar_t* value;
    int steps;
  };
  const Case cases[] = {
      {"Down moves a row on", {K(Key::Down)}, 1, 0, L"Orange", 1},
      {"Up comes back", {K(Key::Down), K(Key::Down), K(Key::Up)}, 1, 0, L"Orange", 1},
      {"Up on the first row stays", {K(Key::Up)}, 0, 0, L"Red", 0},
      {"Home is the first row: the value unchanged, no step",
       {K(Key::Down), K(Key::Down), K(Key::Home)},
       0,
       0,
       L"Red",
       0},
      {"End leaves no row current", {K(Key::Down), K(Key::End)}, -1, 0, L"Red", 0},
      {"Down past the last row stays on it, scrolled into view", std::vector<Input>(12, K(Key::Down)), 9, 6, L"Grey",
       1},
      {"a click takes the row under it", {Click(ColourRow(3))}, 3, 0, L"Green", 1},
      {"the wheel turned down shows the next rows", {Wheel(-1), Wheel(-1)}, 0, 2, L"Red", 0},
      {"the wheel turned up at the top stays", {Wheel(1)}, 0, 0, L"Red", 0},
      {"a click after scrolling takes the row shown there", {Wheel(-1), Click(ColourRow(4, 1))}, 4, 1, L"Blue", 1},
      {"typing reaches no list", {C('x'), K(Key::Back), K(Key::Delete)}, 0, 0, L"Red", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetsTest::FormView s;
    ASSERT_TRUE(s.loaded);
    auto* list = dynamic_cast<Annots::GUIChoiceWidgetAnnotation*>(s.Focus(kOnColour));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsListBox());
    // Ten options, four rows shown: the bar shows while the list has the focus.
    EXPECT_EQ(list->GetChoiceWidget()->GetVisibleRows(), 4);
    EXPECT_TRUE(list->GetScrollBar().IsVisible());
    Play(s, c.inputs);
    EXPECT_EQ(list->GetChoiceWidget()->GetSelectedIndex(), c.row);
    EXPECT_EQ(list->GetChoiceWidget()->GetTopIndex(), c.top);
    EXPECT_EQ(list->GetScrollBar().GetPosition(), c.top);
    s.Widgets().Activate(nullptr);
    EXPECT_FALSE(list->GetScrollBar().IsVisible());
    EXPECT_EQ(s.Value(L"colour"), c.value);
    EXPECT_EQ(s.Steps(), c.steps);
  }
}

TEST(GUIChoiceWidgetAnnotationTest, TheEditableComboBox) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    const wchar_t* text;  // shown before the focus goes
    const wchar_t* value;
    int steps;
  };
  std::vector<Input> clear(6, K(Key::Back));
  const auto typed = [&](const char* word) {
    std::vector<Input> inputs = clear;
    for (const char* c = word; *c; ++c) inputs.push_back(C(*c));
    return inputs;
  };
  const Case cases[] = {
      {"the focus alone changes nothing", {}, L"Lisbon", L"LIS", 0},
      {"Down shows the next option; its export value is stored", {K(Key::Down)}, L"Porto", L"OPO", 1},
      {"Up on the first option stays", {K(Key::Up)}, L"Lisbon", L"LIS", 0},
      {"an option's text typed stores its export value", typed("Faro"), L"Faro", L"FAO", 1},
      {"a text no option shows is stored as typed", typed("Braga"), L"Braga", L"Braga", 1},
      {"Enter stores at once", {K(Key::Down), C('\r')}, L"Porto", L"OPO", 1},
      {"undo inside the field takes the typing back", {C('x'), C('y'), K(-1)}, L"Lisbon", L"LIS", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetsTest::FormView s;
    ASSERT_TRUE(s.loaded);
    auto* combo = dynamic_cast<Annots::GUIChoiceWidgetAnnotation*>(s.Focus(kOnCity));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->IsEditable());
    for (const Input& input : c.inputs) {
      if (input.kind == Input::kKey && input.code < 0)
        EXPECT_TRUE(s.Widgets().Undo() && s.Widgets().Undo());
      else
        Play(s, {input});
    }
    EXPECT_EQ(combo->GetChoiceWidget()->GetText(), c.text);
    s.Widgets().Activate(nullptr);
    EXPECT_EQ(s.Value(L"city"), c.value);
    EXPECT_EQ(s.Steps(), c.steps);
  }
}

TEST(GUIChoiceWidgetAnnotationTest, TheDropDownListOpensHighlightsAndChooses) {
  WidgetsTest::FormView s;
  ASSERT_TRUE(s.loaded);
  s.Click(kOnCityButton);
  auto* combo = dynamic_cast<Annots::GUIChoiceWidgetAnnotation*>(s.Widgets().GetActive());
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->IsOpen());
  // Below the combo box's top, as high as its three rows.
  const Math::Rectangle list = combo->GetDropDown()->GetRect();
  EXPECT_NEAR(std::max(list.top, list.bottom), 480, 0.01);
  EXPECT_LT(std::min(list.top, list.bottom), 460);
  // The same button closes it; once more opens it.
  s.Click(kOnCityButton);
  EXPECT_FALSE(combo->IsOpen());
  s.Click(kOnCityButton);
  ASSERT_TRUE(combo->IsOpen());
  // The pointer over the third row highlights it; the combo box still shows its own.
  const Math::Point faro = DropDownRow(*combo, 2);
  s.Widgets().OnMouseMove(faro, 0, false);
  EXPECT_EQ(combo->GetDropDown()->GetSelectedIndex(), 2);
  EXPECT_EQ(combo->GetChoiceWidget()->GetText(), L"Lisbon");
  // A click takes it and closes the list; the value is stored when the focus goes.
  s.Click(faro);
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->GetChoiceWidget()->GetText(), L"Faro");
  EXPECT_EQ(s.Value(L"city"), L"LIS");
  s.Click(WidgetsTest::kBeside);
  EXPECT_EQ(s.Value(L"city"), L"FAO");
  EXPECT_EQ(s.Steps(), 1);
  // The step undone gives the old value back.
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(s.Value(L"city"), L"LIS");
}

TEST(GUIChoiceWidgetAnnotationTest, AValueListReplacesEveryOption) {
  WidgetsTest::FormView s;
  ASSERT_TRUE(s.loaded);
  auto* list = dynamic_cast<Annots::GUIChoiceWidgetAnnotation*>(s.Focus(kOnColour));
  ASSERT_NE(list, nullptr);
  const std::vector<Annots::GUIChoiceWidgetAnnotation::Option> options = {{L"Cyan", L"c"}, {L"Magenta", L"m"}};
  list->SetValueList(options);
  EXPECT_EQ(list->GetValueList(), options);
  // Two options fit: no bar.
  EXPECT_FALSE(list->GetScrollBar().IsVisible());
  // The old value is no option any more: Down starts at the first.
  s.Widgets().OnKeyDown(Key::Down);
  s.Widgets().Activate(nullptr);
  EXPECT_EQ(s.Value(L"colour"), L"c");
}

}  // namespace
}  // namespace gui_choice_widget_annotation_test
