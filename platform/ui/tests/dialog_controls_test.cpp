// Controls a dialog makes and changes while it runs, its close rule, its own background, script
// edits and list boxes, and file dialogs that check names and take typed addresses.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace UiTest {
namespace dialog_controls_test {
namespace {

using namespace Platform::Ui;

constexpr int Secret = 100, Bar = 101, Added = 200;

// Records what reaches its overrides, so that a test can compare commands, close requests,
// background renders and mouse events with exact expectations. The counters start at zero with
// each new dialog.
class ControlsDialog : public Dialog {
 public:
  ControlsDialog()
      : Dialog({L"Controls",
                200,
                80,
                {{Secret, ControlKind::PasswordEdit, L"", 10, 10, 180, 14},
                 {Bar, ControlKind::ProgressBar, L"", 10, 30, 180, 12},
                 {DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 140, 58, 50, 14}}}) {}

  std::vector<int> commands;
  int closes = 0;
  int renders = 0;
  std::vector<InputKind> mouse;

 protected:
  // Without this request the dialog would not be set up for the background that OnRenderBackground
  // fills.
  void OnInitDialog() override { UseOwnBackground(); }
  bool OnCommand(int id) override {
    commands.push_back(id);
    // Added and Cancel end the dialog with their own id as the result. Another id, such as Ok, is
    // recorded and the dialog runs on.
    if (id == Added || id == DialogResult::Cancel) EndDialog(id);
    return true;
  }
  // Counts the request and does not call EndDialog, which is why the dialog is still running after
  // its close box was used.
  void OnClose() override { ++closes; }
  void OnRenderBackground(DialogCanvas& canvas) override {
    ++renders;
    canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, 0x336699);
  }
  void OnMouse(const InputEvent& event) override { mouse.push_back(event.kind); }
};

// The responder's function is registered first and runs while Modal::RunDialog has the dialog
// open. It therefore has to finish with input that ends the dialog.
TEST(DialogControlsTest, ControlsChangeWhileTheDialogRuns) {
  ControlsDialog dialog;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Dialog& d) {
    // The limit applies to typed text: of the six characters typed below, the first four stay.
    d.SetItemLimit(Secret, 4);
    d.FocusItem(Secret);
    KeloTest::TypeText(d, "abcdef");
    EXPECT_EQ(d.ItemText(Secret), L"abcd");

    d.SetItemPosition(Bar, 42);
    d.SetItemText(Bar, L"Saving");
    EXPECT_EQ(d.ItemPosition(Bar), 42);
    EXPECT_EQ(d.ItemText(Bar), L"Saving");
    d.SetItemBusy(Bar, true);
    EXPECT_TRUE(d.IsItemBusy(Bar));

    // The position comes from the rectangle in the second argument, and ItemRect gives the same
    // numbers back, so both use the same coordinates.
    d.AddControl({Added, ControlKind::PushButton, L"Added"}, {5, 50, 65, 70});
    EXPECT_TRUE(d.HasItem(Added));
    EXPECT_EQ(d.ItemRect(Added), (Math::RECT{5, 50, 65, 70}));
    d.MoveItem(Added, {6, 51, 66, 71});
    EXPECT_EQ(d.ItemRect(Added), (Math::RECT{6, 51, 66, 71}));
    // Ok, the template's default button, is hidden here. Another button has to become the default
    // before the key press at the end can finish the dialog.
    d.ShowItem(DialogResult::Ok, false);
    EXPECT_FALSE(d.IsItemVisible(DialogResult::Ok));

    // The close box asks the close rule; Escape still asks for Cancel.
    KeloTest::CloseWindow(d);
    EXPECT_EQ(dialog.closes, 1);
    EXPECT_TRUE(d.IsRunning());

    // Moves the default to the button added at run time. The key then sends Added, on which
    // OnCommand ends the dialog, and RunDialog returns that id.
    d.SetDefaultItem(Added);
    KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x0D));
  });
  EXPECT_EQ(Modal::RunDialog(dialog), Added);
  // Exactly one command in the whole run: typing, the changes made by calls and the close box
  // reached the dialog without a command.
  EXPECT_EQ(dialog.commands, std::vector<int>{Added});
}

TEST(DialogControlsTest, TheOwnBackgroundIsDrawnOncePerSizeAndTheMouseIsHeard) {
  ControlsDialog dialog;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Dialog& d) {
    const auto first = KeloTest::Grab(d);
    // Pixels are stored row by row, so this is column 195 in row 5. The mask drops the top byte
    // and leaves the colour that OnRenderBackground filled in.
    EXPECT_EQ(first.pixels[5 * first.width + 195] & 0xFFFFFF, 0x336699u);
    // A second grab at the same size must reuse the background already drawn, so the count stays
    // at 1.
    KeloTest::Grab(d);
    EXPECT_EQ(dialog.renders, 1);
    // A new size calls for a new render, which brings the count to 2; RefreshBackground below
    // forces a third at an unchanged size.
    d.SetClientSize(300, 120);
    KeloTest::Grab(d);
    EXPECT_EQ(dialog.renders, 2);
    d.RefreshBackground();
    KeloTest::Grab(d);
    EXPECT_EQ(dialog.renders, 3);
    // The point (150, 100) lies inside the 300 by 120 client area set above. The list compared
    // afterwards is exact, so grabbing and resizing must not have reported mouse events of their
    // own.
    KeloTest::MoveMouse(d, 150, 100);
    KeloTest::Click(d, 150, 100);
    EXPECT_EQ(dialog.mouse, (std::vector<InputKind>{InputKind::MouseMove, InputKind::ButtonDown, InputKind::ButtonUp}));
    // Ends the modal run: the key arrives as the Cancel command, on which OnCommand calls
    // EndDialog.
    KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x1B));
  });
  EXPECT_EQ(Modal::RunDialog(dialog), DialogResult::Cancel);
}

// A script editor: its text as set, Enter breaks the line, Tab puts four blanks where the
// selection was and keeps the focus.
TEST(DialogControlsTest, AScriptEditBreaksLinesAndTurnsTabIntoFourBlanks) {
  constexpr int Script = 300;
  Dialog dialog({L"Script", 200, 80, {{Script, ControlKind::ScriptEdit, L"a", 10, 10, 180, 50}}});
  // The dialog is shown without a modal loop, so the test itself has to let pending events run
  // before it looks at the controls.
  dialog.Show();
  KeloTest::ProcessEvents();
  EXPECT_EQ(dialog.ItemText(Script), L"a");
  dialog.SetItemText(Script, L"var x;");
  auto* edit = static_cast<QWidget*>(dialog.NativeWidget())->findChild<QPlainTextEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // The line break goes in at the cursor. With the cursor at the end, Enter and "y" turn "var x;"
  // into "var x;", a break and "y"; elsewhere they would split the text.
  edit->moveCursor(QTextCursor::End);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "y");
  EXPECT_EQ(dialog.ItemText(Script), L"var x;\ny");
  // With everything selected, Tab has to replace both lines, so four blanks are all that remains.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(dialog.ItemText(Script), L"    ");
  // Qt's usual Tab moves the focus to another widget; here the edit has to keep it.
  EXPECT_TRUE(edit->hasFocus());
}

// An edit's value is what the user types: a click or Tab into it selects the value, typing
// replaces the selection, and Ctrl+A selects all even where a window around it binds Ctrl+A.
TEST(DialogControlsTest, TypingIntoAnEditReplacesTheValueItWasEnteredWith) {
  constexpr int First = 300, Second = 301;
  Dialog dialog(
      {L"Pages",
       200,
       60,
       {{First, ControlKind::Edit, L"1", 10, 10, 80, 14}, {Second, ControlKind::Edit, L"1-81", 100, 10, 80, 14}}});
  dialog.Show();
  QWidget* window = static_cast<QWidget*>(dialog.NativeWidget());
  // Keyboard focus and window shortcuts in Qt depend on the window being active. Without this, the
  // focus checks and the count of shortcut runs would prove little.
  window->activateWindow();
  KeloTest::ProcessEvents();
  // A shortcut of the window on Ctrl+A, as the program's Select All.
  int selectAllRuns = 0;
  auto* shortcut = new QAction(window);
  shortcut->setShortcut(QKeySequence::SelectAll);
  shortcut->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QAction::triggered, [&] { ++selectAllRuns; });
  window->addAction(shortcut);
  const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
  ASSERT_EQ(edits.size(), 2);
  // Tells the two edits apart by their initial text, so the test does not depend on the order in
  // which findChildren returns them.
  QLineEdit* first = edits[0]->text() == "1" ? edits[0] : edits[1];
  QLineEdit* second = first == edits[0] ? edits[1] : edits[0];
  // One way of entering an edit: enter performs it, edit must then have the focus, and typed must
  // leave exactly value as the text of the control id.
  struct Step {
    const char* name;
    std::function<void()> enter;
    QLineEdit* edit;
    int id;
    const wchar_t* typed;
    const wchar_t* value;
  };
  // The focus stands elsewhere first: the click enters the edit.
  second->setFocus();
  KeloTest::ProcessEvents();
  // The steps build on each other and must keep this order. The click leaves the focus in the
  // first edit, from where Tab reaches the second, and Ctrl+A then works on the "1-3" typed there.
  const Step steps[] = {
      {"a click", [&] { QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(4, 6)); }, first, First, L"4", L"4"},
      {"Tab", [&] { QTest::keyClick(first, Qt::Key_Tab); }, second, Second, L"1-3", L"1-3"},
      {"Ctrl+A",
       [&] {
         // Setting the cursor drops the selection, so Ctrl+A alone has to select the text. If it
         // did not, typing "5" after the first character would turn "1-3" into "15-3".
         second->setCursorPosition(1);
         QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
       },
       second, Second, L"5", L"5"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.enter();
    KeloTest::ProcessEvents();
    EXPECT_TRUE(step.edit->hasFocus());
    QTest::keyClicks(step.edit, QString::fromWCharArray(step.typed));
    // The comparison shows whether the old value was selected: typing "4" into an edit holding "1"
    // without a selection would leave two digits.
    EXPECT_EQ(dialog.ItemText(step.id), step.value);
  }
  EXPECT_EQ(selectAllRuns, 0) << "Ctrl+A stayed in the edit";
}

// A message editor: Enter is the dialog's default button, Ctrl+Enter breaks the line, and Tab
// leaves it.
TEST(DialogControlsTest, AMessageEditLeavesEnterToTheDefaultButton) {
  constexpr int Message = 301;
  Dialog dialog({L"Message",
                 200,
                 100,
                 {{Message, ControlKind::MessageEdit, L"one", 10, 10, 180, 50},
                  {DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 10, 70, 50, 14}}});
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto* edit = static_cast<QWidget*>(d.NativeWidget())->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    // Ctrl+Enter has to add a line and leave the dialog running; the plain Enter at the end of
    // this function is what closes it.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, "two");
    EXPECT_EQ(d.ItemText(Message), L"one\ntwo");
    EXPECT_TRUE(d.IsRunning());
    QTest::keyClick(edit, Qt::Key_Return);
  });
  // The dialog has no command override of its own here, so Dialog's own handling of the default
  // button ends the run with Ok.
  EXPECT_EQ(Modal::RunDialog(dialog), DialogResult::Ok);
  // The text is read after the run has ended, when an extra line break from the closing Enter
  // would show.
  EXPECT_EQ(dialog.ItemText(Message), L"one\ntwo") << "Enter added no line";
}

// A dialog embedded in another: Enter in its edit clicks its own default button, or, without one,
// the one of the dialog it sits in.
TEST(DialogControlsTest, EnterInAnEmbeddedDialogWithoutADefaultButtonIsTheHostsDefault) {
  constexpr int Embedded = 600, Name = 601, Own = 602;
  // Expected commands on both sides for one layout. Exactly one of the two lists is filled, so
  // Enter must reach one dialog and not the other as well.
  struct Row {
    const char* name;
    bool ownDefault;
    std::vector<int> hostCommands, embeddedCommands;
  };
  const Row rows[] = {
      {"without a default button", false, {DialogResult::Ok}, {}},
      {"with its own default button", true, {}, {Own}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh host for each row starts with no recorded commands. Its own default button is Ok,
    // the id expected when the embedded dialog has none.
    ControlsDialog host;
    DialogTemplate layout{L"", 100, 40, {{Name, ControlKind::Edit, L"", 5, 5, 90, 14}}};
    if (row.ownDefault) layout.controls.push_back({Own, ControlKind::DefaultPushButton, L"Go", 5, 22, 40, 14});
    // Records commands without ending the dialog, so the embedded dialog's commands can be
    // compared with the host's after the key press.
    struct Commands : Dialog {
      using Dialog::Dialog;
      std::vector<int> seen;
      bool OnCommand(int id) override {
        seen.push_back(id);
        return true;
      }
    } embedded(layout);
    // Embedded is the id under which the host holds the inner dialog; RemoveItem uses the same id
    // below.
    host.EmbedWindow(Embedded, embedded, {10, 10, 210, 90});
    host.Show();
    KeloTest::ProcessEvents();
    auto* edit = static_cast<QWidget*>(embedded.NativeWidget())->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(host.commands, row.hostCommands);
    EXPECT_EQ(embedded.seen, row.embeddedCommands);
    // Takes the embedded dialog out while both objects exist. It is declared after the host and is
    // therefore destroyed first at the end of the loop body.
    host.RemoveItem(Embedded);
  }
}

// A list box: its rows as set, nothing selected at first; the dialog's own changes are no
// commands, a click on a row and a key that moves the selection are one each.
// A template's combo box height is that of its dropped-down list: the closed box is one line high
// and lies over nothing under it, however it is placed.
TEST(DialogControlsTest, AComboBoxIsOneLineHighWhateverItsTemplateSays) {
  constexpr int Kinds = 500, Format = 501, Browse = 502, Moved = 503;
  Dialog dialog({L"Combos",
                 200,
                 120,
                 {{Kinds, ControlKind::ComboBox, L"", 10, 10, 100, 121},
                  {Format, ControlKind::DropDownList, L"", 10, 30, 100, 64},
                  {Browse, ControlKind::PushButton, L"Browse...", 10, 50, 60, 14}}});
  dialog.Show();
  KeloTest::ProcessEvents();
  // The expected height is the size hint of a real combo box, so the test holds for whatever font
  // and style are in use. The same height serves for both control kinds.
  const int line = static_cast<QWidget*>(dialog.NativeWidget())->findChild<QComboBox*>()->sizeHint().height();
  for (int id : {Kinds, Format}) {
    const Math::RECT box = dialog.ItemRect(id);
    EXPECT_EQ(box.bottom - box.top, line) << id;
    // Taken literally, the template heights of 121 and 64 would carry both boxes over the Browse
    // button, which starts at 50 in template units.
    EXPECT_LE(box.bottom, dialog.ItemRect(Browse).top) << id;
  }
  // A box added later follows the same rule: its rectangle is 290 high, yet it must come out one
  // line high. The zeros in the template entry play no part in its place.
  dialog.AddControl({Moved, ControlKind::DropDownList, L"", 0, 0, 0, 0}, {10, 10, 110, 300});
  EXPECT_EQ(dialog.ItemRect(Moved).bottom - dialog.ItemRect(Moved).top, line);
  dialog.MoveItem(Format, {10, 40, 150, 400});
  // MoveItem keeps the top at 40 and cuts the height: the bottom is one line below the top, not at
  // the 400 asked for.
  EXPECT_EQ(dialog.ItemRect(Format).bottom, 40 + line);
  // A box smaller than a line keeps the size it is given.
  dialog.MoveItem(Format, {10, 40, 150, 45});
  // Only 5 pixels were asked for here, less than a line, so the bottom stays at 45 and is not
  // stretched to the line height.
  EXPECT_EQ(dialog.ItemRect(Format).bottom, 45);
}

// A long text of a label or a check box runs past the control until it is asked to wrap; then it
// takes as many lines as its width needs, a click on its last line still ticks the box, and a
// scaled text keeps its scale when the face changes.
TEST(DialogControlsTest, LabelsAndCheckBoxesWrapOnRequestAndTextsKeepTheirScale) {
  constexpr int Label = 600, Box = 601, Hint = 602;
  const std::wstring text = L"A text far longer than the control it is given, so that it needs several lines";
  // Records commands, so that the click on the wrapped check box can be shown to send exactly one.
  class BoxDialog : public Dialog {
   public:
    using Dialog::Dialog;
    std::vector<int> commands;

   protected:
    bool OnCommand(int id) override {
      commands.push_back(id);
      return true;
    }
  } dialog({L"Wrapping",
            200,
            140,
            {{Label, ControlKind::Static, text, 10, 10, 80, 45},
             {Box, ControlKind::CheckBox, text, 10, 60, 80, 45},
             {Hint, ControlKind::Static, L"Hint", 10, 110, 80, 10}}});
  dialog.Show();
  KeloTest::ProcessEvents();
  // The width of the text on a single line is the measure for both controls: before wrapping,
  // their extent must equal it and exceed the room they have.
  const int oneLine = dialog.MeasureText(text).cx;
  for (int id : {Label, Box}) {
    const Math::RECT room = dialog.ItemTextRect(id);
    EXPECT_EQ(dialog.ItemTextExtent(id).cx, oneLine) << id;
    EXPECT_GT(oneLine, room.right - room.left) << id;
    // From here on the extent is that of the wrapped text: no wider than the room, at least three
    // lines high, and still within the control's height.
    dialog.SetItemWrapped(id);
    const Platform::Ui::TextSize wrapped = dialog.ItemTextExtent(id);
    EXPECT_LE(wrapped.cx, room.right - room.left) << id;
    // The height of "x" stands for one line, so the check adapts to the font in use.
    EXPECT_GE(wrapped.cy, 3 * dialog.MeasureText(L"x").cy) << id;
    EXPECT_LE(wrapped.cy, room.bottom - room.top) << id;
  }
  // The box's text lies beside its square, inside the control.
  const Math::RECT box = dialog.ItemRect(Box), boxText = dialog.ItemTextRect(Box);
  EXPECT_GT(boxText.left, box.left);
  EXPECT_LE(boxText.right, box.right);
  QWidget* boxWidget = nullptr;
  // Finds the check box's widget by its geometry, which works because ItemRect and the child's
  // position in the dialog use the same coordinates.
  for (QWidget* child : static_cast<QWidget*>(dialog.NativeWidget())->findChildren<QWidget*>())
    if (child->geometry() == QRect(box.left, box.top, box.right - box.left, box.bottom - box.top)) boxWidget = child;
  ASSERT_NE(boxWidget, nullptr);
  // A click takes coordinates relative to the widget, so the box's origin is subtracted. The point
  // is 4 pixels into the text and 3 above its lower edge, which is on the last line and away from
  // the square.
  QTest::mouseClick(boxWidget, Qt::LeftButton, {}, QPoint(boxText.left - box.left + 4, boxText.bottom - box.top - 3));
  EXPECT_TRUE(dialog.IsChecked(Box));
  EXPECT_EQ(dialog.commands, std::vector<int>{Box});

  const int full = dialog.ItemTextExtent(Hint).cy;
  dialog.SetItemTextScale(Hint, 50);
  const int half = dialog.ItemTextExtent(Hint).cy;
  // Half scale should give about half the height. The limit of three quarters leaves room for font
  // metrics that do not scale evenly, yet still fails for an unscaled text.
  EXPECT_LT(half, full * 3 / 4);
  dialog.SetFontFace(L"DejaVu Serif");
  // The height measured before the face change still serves as the reference, so a scale lost with
  // the new face would show up as a nearly full height.
  EXPECT_LT(dialog.ItemTextExtent(Hint).cy, full * 3 / 4);
  // The label's wrapping has to survive the change of face too.
  EXPECT_GE(dialog.ItemTextExtent(Label).cy, 3 * dialog.MeasureText(L"x").cy);
}

TEST(DialogControlsTest, AListBoxTellsTheUsersChoicesOnly) {
  constexpr int List = 400;
  // Records the commands, so that selections made by calls, which must leave the list empty, can
  // be told from those made by mouse and keyboard.
  class ListDialog : public Dialog {
   public:
    ListDialog() : Dialog({L"List", 200, 80, {{List, ControlKind::ListBox, L"", 10, 10, 100, 60}}}) {}
    std::vector<int> commands;

   protected:
    bool OnCommand(int id) override {
      commands.push_back(id);
      return true;
    }
  } dialog;
  dialog.Show();
  KeloTest::ProcessEvents();
  dialog.SetItemStrings(List, {L"Open a Web Page", L"Open a File", L"Go to a Page"});
  // -1 stands for no selection, and the text of the list box is then empty.
  EXPECT_EQ(dialog.SelectedItem(List), -1);
  EXPECT_EQ(dialog.ItemText(List), L"");
  struct Case {
    int select;  // SelectItem's argument
    int selected;
    const wchar_t* text;
  };
  // With three rows the valid indexes are 0 to 2. The value 3 lies past the end and must leave
  // nothing selected, just as -1 does.
  const Case cases[] = {{2, 2, L"Go to a Page"}, {0, 0, L"Open a Web Page"}, {-1, -1, L""}, {3, -1, L""}};
  for (const Case& c : cases) {
    dialog.SelectItem(List, c.select);
    EXPECT_EQ(dialog.SelectedItem(List), c.selected) << c.select;
    EXPECT_EQ(dialog.ItemText(List), c.text) << c.select;
  }
  dialog.SetItemText(List, L"Open a File");
  EXPECT_EQ(dialog.SelectedItem(List), 1);
  // Differs from the row only in case. It does not match, and the selection of row 1 made just
  // before is dropped rather than kept.
  dialog.SetItemText(List, L"open a file");
  EXPECT_EQ(dialog.SelectedItem(List), -1) << "entries are matched exactly";
  EXPECT_TRUE(dialog.commands.empty());

  auto* list = static_cast<QWidget*>(dialog.NativeWidget())->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  // visualItemRect gives viewport coordinates, which is why the click below goes to the viewport
  // and not to the list widget.
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(dialog.SelectedItem(List), 1);
  EXPECT_EQ(dialog.commands, std::vector<int>{List});
  // The click left row 1 selected and the focus in the list, so Down moves to row 2 and adds a
  // second command with the same id.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(dialog.SelectedItem(List), 2);
  EXPECT_EQ(dialog.commands, (std::vector<int>{List, List}));
  // New rows discard the selection of row 2. That is the dialog's own change, so the number of
  // commands stays at two.
  dialog.SetItemStrings(List, {L"one"});
  EXPECT_EQ(dialog.SelectedItem(List), -1);
  EXPECT_EQ(dialog.commands.size(), 2u);
}

TEST(DialogControlsTest, TipsOfControlsAndOfABoxTooNarrowForItsText) {
  constexpr int Box = 500, Edit = 501, Button = 502;
  Dialog dialog({L"Tips",
                 200,
                 80,
                 {{Box, ControlKind::ComboBox, L"", 10, 10, 60, 14},
                  {Edit, ControlKind::DropDownList, L"", 10, 30, 60, 14},
                  {Button, ControlKind::PushButton, L"Café", 10, 50, 60, 14}}});
  dialog.Show();
  KeloTest::ProcessEvents();
  dialog.SetItemToolTip(Button, L"Документы");
  EXPECT_EQ(dialog.ItemToolTip(Button), L"Документы");
  // Asks for the tip on both a combo box and a button. The button must keep the tip set by
  // SetItemToolTip, while the drop-down list is deliberately never asked.
  dialog.SetItemTipWhenClipped(Box, true);
  dialog.SetItemTipWhenClipped(Button, true);
  EXPECT_EQ(dialog.ItemToolTip(Button), L"Документы") << "only a box shows its clipped text";
  const std::wstring wide = L"/home/Документы/Café/a file name far wider than the box.pdf";
  struct Case {
    int id;
    const wchar_t* text;
    std::wstring tip;
  };
  // Box has a tip only while its text is too wide: empty and short texts give none, the long path
  // gives itself. Edit shows the same long path without a tip because nobody asked for one.
  const Case cases[] = {
      {Box, L"", L""},
      {Box, L"Café", L""},
      {Box, wide.c_str(), wide},
      {Edit, wide.c_str(), L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << QString::fromStdWString(c.text).toStdString());
    // The drop-down list first gets the text as an entry, so that SetItemText has a row to select.
    if (c.id == Edit) dialog.SetItemStrings(Edit, {c.text});
    dialog.SetItemText(c.id, c.text);
    EXPECT_EQ(dialog.ItemToolTip(c.id), c.tip);
  }

  // What the mouse asks for: the clipped box shows its text.
  auto* box = static_cast<QWidget*>(dialog.NativeWidget())->findChild<QComboBox*>();
  ASSERT_NE(box, nullptr);
  dialog.SetItemText(Box, wide);
  // Sends the help event straight to the box, without waiting for the hover delay. The event
  // carries the position both in the box and on the screen.
  QHelpEvent ask(QEvent::ToolTip, box->rect().center(), box->mapToGlobal(box->rect().center()));
  QCoreApplication::sendEvent(box, &ask);
  EXPECT_EQ(QToolTip::text().toStdWString(), wide);
  // The tip text belongs to the application, not to the box, so it is hidden before the test goes
  // on.
  QToolTip::hideText();
  dialog.SetItemTipWhenClipped(Box, false);
  // Sets the same wide text again after switching the tip off, to show that a new text does not
  // bring the tip back.
  dialog.SetItemText(Box, wide);
  EXPECT_EQ(dialog.ItemToolTip(Box), L"");
}

TEST(DialogControlsTest, FileDialogsCheckNamesAndTakeTypedAddresses) {
  FileDialogRequest request;
  request.save = true;
  request.filterIndex = 1;
  std::vector<std::pair<std::string, int>> checked;
  // Notes each name with the filter it was checked under, and refuses one file name so that the
  // dialog has to ask again.
  request.acceptName = [&](const std::filesystem::path& path, int filter) {
    checked.emplace_back(path.string(), filter);
    return path.filename() != "taken.pdf";
  };
  KeloTest::ScriptedResponder responder;
  // Two answers for a single call of Modal::FileDialog: the first name is refused, so the second
  // answer is used. The 0 given with it replaces the filter index 1 of the request.
  responder.FileDialog({"/tmp/taken.pdf"}).FileDialog({"/tmp/free.pdf"}, 0);
  const FileDialogResult saved = Modal::FileDialog(request);
  EXPECT_TRUE(saved.accepted);
  EXPECT_EQ(saved.paths, std::vector<std::filesystem::path>{"/tmp/free.pdf"});
  EXPECT_EQ(saved.filterIndex, 0);
  // The first name was checked with the request's filter 1, the second with the 0 chosen in the
  // answer.
  EXPECT_EQ(checked, (std::vector<std::pair<std::string, int>>{{"/tmp/taken.pdf", 1}, {"/tmp/free.pdf", 0}}));

  FileDialogRequest open;
  open.takeTyped = [](const std::wstring& text) { return text.starts_with(L"https://"); };
  responder.FileDialog({"https://kelo.example/a.pdf"}).FileDialog({"/tmp/a.pdf"});
  // Each call uses up one queued answer, so the order matters: the first matches takeTyped and
  // comes back as typed, the second is an ordinary path.
  EXPECT_TRUE(Modal::FileDialog(open).typed);
  EXPECT_FALSE(Modal::FileDialog(open).typed);
}

}  // namespace
}  // namespace dialog_controls_test
}  // namespace UiTest
