// A dialog's tab control with the controls on its pages, its slider and its three-state check
// boxes: what the user's input changes and which of it reaches the dialog as commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace dialog_pages_test {
namespace {

using namespace Platform::Ui;

constexpr int Tabs = 300, Name = 301, Size = 302, Note = 303, Level = 310, Remove = 320, Outside = 330;

// Spreads controls over three pages and puts some outside. A control's last two values name its
// tab control and a page counted from 0; controls without them belong to no page. Line breaks in
// the tab control's text separate the tab titles.
class PagesDialog : public Dialog {
 public:
  PagesDialog()
      : Dialog({L"Pages",
                220,
                140,
                {{Tabs, ControlKind::TabControl, L"First\nSecond\nThird", 5, 5, 210, 100},
                 {Name, ControlKind::Edit, L"", 15, 30, 100, 14, Tabs, 0},
                 // Without an id: it still comes and goes with its page.
                 {0, ControlKind::Static, L"on the second page", 15, 30, 100, 10, Tabs, 1},
                 {Size, ControlKind::Edit, L"", 15, 50, 100, 14, Tabs, 1},
                 {Note, ControlKind::Static, L"third", 15, 30, 100, 10, Tabs, 2},
                 {Outside, ControlKind::Edit, L"", 15, 112, 100, 14},
                 {Level, ControlKind::Slider, L"", 120, 112, 90, 14},
                 {Remove, ControlKind::CheckBox, L"Remove", 15, 128, 100, 10}}}) {}
  std::vector<int> commands;

 protected:
  bool OnCommand(int id) override {
    // Only the id is kept, so the tests compare how many commands came and from which control.
    commands.push_back(id);
    return true;
  }
};

QWidget* Native(Dialog& dialog) { return static_cast<QWidget*>(dialog.NativeWidget()); }

// The label has id 0 and cannot be told apart by id, so it is looked up by its text. Returns null
// when there is none, which the caller checks.
QWidget* LabelOfSecondPage(Dialog& dialog) {
  for (auto* label : Native(dialog)->findChildren<QLabel*>()) {
    if (label->text() == QLatin1String("on the second page")) return label;
  }
  return nullptr;
}

TEST(DialogPagesTest, OnlyTheSelectedPagesControlsShow) {
  PagesDialog dialog;
  dialog.Show();
  KeloTest::ProcessEvents();
  QWidget* unnamed = LabelOfSecondPage(dialog);
  ASSERT_NE(unnamed, nullptr);
  struct Case {
    int select;
    bool name, size, note, label;
  };
  // Goes through the pages in order and back to the first, so that controls once hidden are also
  // seen to return.
  const Case cases[] = {{0, true, false, false, false},
                        {1, false, true, false, true},
                        {2, false, false, true, false},
                        {0, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    dialog.SelectItem(Tabs, c.select);
    EXPECT_EQ(dialog.SelectedItem(Tabs), c.select);
    EXPECT_EQ(dialog.IsItemVisible(Name), c.name);
    EXPECT_EQ(dialog.IsItemVisible(Size), c.size);
    EXPECT_EQ(dialog.IsItemVisible(Note), c.note);
    // isHidden looks at the label's own state and does not depend on whether its parents are on
    // screen.
    EXPECT_EQ(!unnamed->isHidden(), c.label);
    EXPECT_TRUE(dialog.IsItemVisible(Outside)) << "a control on no page stays";
  }
  EXPECT_EQ(dialog.ItemText(Tabs), L"First");
  EXPECT_TRUE(dialog.commands.empty()) << "the dialog's own selections are no commands";

  // A control the dialog hid stays hidden when its page comes back, and shows again only there.
  dialog.ShowItem(Size, false);
  dialog.SelectItem(Tabs, 1);
  EXPECT_FALSE(dialog.IsItemVisible(Size));
  dialog.SelectItem(Tabs, 0);
  dialog.ShowItem(Size, true);
  EXPECT_FALSE(dialog.IsItemVisible(Size)) << "shown while its page is not selected";
  dialog.SelectItem(Tabs, 1);
  EXPECT_TRUE(dialog.IsItemVisible(Size));

  // Controls added later join their page.
  dialog.SelectItem(Tabs, 0);
  // Joins page 2 while page 0 is selected, so it must start out hidden. Its place comes from the
  // rectangle, not from the zeros in the template entry.
  dialog.AddControl({400, ControlKind::Edit, L"", 0, 0, 0, 0, Tabs, 2}, {20, 70, 120, 90});
  EXPECT_FALSE(dialog.IsItemVisible(400));
  dialog.SelectItem(Tabs, 2);
  EXPECT_TRUE(dialog.IsItemVisible(400));

  // Two titles replace three, and the controls stay tied to their page index: Size, on page 1, now
  // shows under "Metadata".
  dialog.SetItemStrings(Tabs, {L"Images", L"Metadata"});
  dialog.SelectItem(Tabs, 1);
  EXPECT_EQ(dialog.ItemText(Tabs), L"Metadata");
  EXPECT_TRUE(dialog.IsItemVisible(Size));
  EXPECT_TRUE(dialog.commands.empty());
}

TEST(DialogPagesTest, CtrlTabTurnsThePagesAndTellsTheDialog) {
  PagesDialog dialog;
  dialog.Show();
  KeloTest::ProcessEvents();
  auto* name = Native(dialog)->findChild<QLineEdit*>();
  ASSERT_NE(name, nullptr);
  dialog.FocusItem(Name);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  };
  // Each case starts from the page the one before left. Forward from 0 gives 1, 2 and, past the
  // last page, 0 again; backward from there wraps to 2 and then gives 1.
  const Case cases[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                        {Qt::Key_Tab, Qt::ControlModifier, 2},
                        {Qt::Key_Tab, Qt::ControlModifier, 0},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1}};
  std::vector<int> expected;
  for (const Case& c : cases) {
    // The key goes to whatever has the focus; the page's control that had it may be gone.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : Native(dialog);
    QTest::keyClick(focus, c.key, c.modifiers);
    // One more command is expected for each key press, so a page turn that reported twice or not
    // at all would break the comparison after the loop.
    expected.push_back(Tabs);
    EXPECT_EQ(dialog.SelectedItem(Tabs), c.page);
    EXPECT_EQ(dialog.IsItemVisible(Size), c.page == 1);
  }
  EXPECT_EQ(dialog.commands, expected);

  // A click on a tab is the user's choice too.
  auto* bar = Native(dialog)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // Page 1 is selected after the last case, so clicking tab 2 is a real change and adds one
  // command.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(dialog.SelectedItem(Tabs), 2);
  EXPECT_EQ(dialog.commands.size(), expected.size() + 1);

  // ChooseItem acts as such a choice; choosing the page shown changes nothing.
  dialog.commands.clear();
  // Page 2 is selected at this point. The first call turns to page 0 and sends a command; the
  // second finds it selected already and sends none.
  dialog.ChooseItem(Tabs, 0);
  dialog.ChooseItem(Tabs, 0);
  EXPECT_EQ(dialog.SelectedItem(Tabs), 0);
  EXPECT_TRUE(dialog.IsItemVisible(Name));
  EXPECT_EQ(dialog.commands, std::vector<int>{Tabs});

  // A disabled tab control keeps its page.
  dialog.EnableItem(Tabs, false);
  dialog.commands.clear();
  // Tries both ways of turning a page, the key and ChooseItem, because a disabled tab control has
  // to ignore both.
  QTest::keyClick(Native(dialog), Qt::Key_Tab, Qt::ControlModifier);
  dialog.ChooseItem(Tabs, 1);
  EXPECT_EQ(dialog.SelectedItem(Tabs), 0);
  EXPECT_TRUE(dialog.commands.empty());
}

TEST(DialogPagesTest, ASliderTellsSettledPositionsOnly) {
  PagesDialog dialog;
  dialog.Show();
  KeloTest::ProcessEvents();
  // The range has to be set first, since the position is clamped into it: with 0 to 4, a position
  // of 7 becomes 4.
  dialog.SetItemSpinRange(Level, 0, 4);
  dialog.SetItemPosition(Level, 7);
  EXPECT_EQ(dialog.ItemPosition(Level), 4) << "clamped into the range";
  dialog.SetItemPosition(Level, 2);
  EXPECT_TRUE(dialog.commands.empty());

  // Unlike SetItemPosition, StepItem counts as the user's action: it goes from 2 to 1 and sends
  // one command.
  dialog.StepItem(Level, -1);
  EXPECT_EQ(dialog.ItemPosition(Level), 1);
  EXPECT_EQ(dialog.commands, std::vector<int>{Level});
  auto* slider = Native(dialog)->findChild<QSlider*>();
  ASSERT_NE(slider, nullptr);
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(dialog.ItemPosition(Level), 4);
  EXPECT_EQ(dialog.commands.size(), 2u) << "End settles the slider too";
  // The slider already stands at its maximum of 4, so the step changes nothing and the count stays
  // at two.
  dialog.StepItem(Level, 1);
  EXPECT_EQ(dialog.commands.size(), 2u) << "no step past the end";

  // Dragging tells nothing until the thumb is let go.
  dialog.commands.clear();
  // Stands in for a drag: while the slider counts as held down, the values 3 and 0 pass without a
  // command. Letting go sends a single one, with the position at 0.
  slider->setSliderDown(true);
  slider->setValue(3);
  slider->setValue(0);
  EXPECT_TRUE(dialog.commands.empty());
  slider->setSliderDown(false);
  EXPECT_EQ(dialog.commands, std::vector<int>{Level});
  EXPECT_EQ(dialog.ItemPosition(Level), 0);
}

TEST(DialogPagesTest, ACheckBoxSetIndeterminateTurnsCheckedOnAClick) {
  PagesDialog dialog;
  dialog.Show();
  KeloTest::ProcessEvents();
  struct Case {
    CheckState set;
    CheckState afterClick;
  };
  // Indeterminate can be set by a call, but a click turns it into Checked. From the two plain
  // states a click goes to the other one.
  const Case cases[] = {{CheckState::Indeterminate, CheckState::Checked},
                        {CheckState::Checked, CheckState::Unchecked},
                        {CheckState::Unchecked, CheckState::Checked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    dialog.SetItemCheckState(Remove, c.set);
    EXPECT_EQ(dialog.ItemCheckState(Remove), c.set);
    EXPECT_EQ(dialog.IsChecked(Remove), c.set == CheckState::Checked);
    // Cleared after the state is set, so the comparison below counts the command of the click
    // alone.
    dialog.commands.clear();
    dialog.Click(Remove);
    EXPECT_EQ(dialog.ItemCheckState(Remove), c.afterClick);
    EXPECT_EQ(dialog.commands, std::vector<int>{Remove});
    // The user's clicks go between the two plain states.
    dialog.Click(Remove);
    EXPECT_NE(dialog.ItemCheckState(Remove), CheckState::Indeterminate);
  }
  // Asking an edit for a check state is allowed and answers Unchecked.
  EXPECT_EQ(dialog.ItemCheckState(Name), CheckState::Unchecked) << "not a box";
}

}  // namespace
}  // namespace dialog_pages_test
}  // namespace UiTest
