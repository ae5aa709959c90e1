// The value-list editor, offscreen: rows shown with their values (an empty value shows the name),
// what Add, Delete, Delete All and an empty name do, and what OK and Close give back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/dialogs/forms/value_list_dlg.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace value_list_dlg_test {
namespace {

using Dialogs::ValueListDlg;
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Every case starts from the same two rows. Blue has an empty value, so the cases also show where
// the name takes its place: in the rows and in what OK gives back, but not in what Close gives
// back.
TEST(ValueListDlgTest, RowsAreAddedAndDeletedAndOkGivesThemBackInOrder) {
  const Controls::StringPairList start{L"Name", L"Value", {{L"Red", L"r"}, {L"Blue", L""}}};
  struct Case {
    const char* name;
    std::function<void(Platform::Ui::Dialog&)> act;
    int result;
    Pairs pairs;  // GetValueList's pairs afterwards
  };
  // Replaces the whole text of the name box and clicks Add, so the name is still there for a
  // further click.
  const auto add = [](Platform::Ui::Dialog& d, const wchar_t* text) {
    d.SetItemText(ValueListDlg::kName, text);
    d.Click(ValueListDlg::kAdd);
  };
  const Case cases[] = {
      {"the same name twice",
       [&](Platform::Ui::Dialog& d) {
         add(d, L"Green");
         // The name was not typed again: the second click adds the same text once more, and
         // duplicates are kept as separate rows.
         d.Click(ValueListDlg::kAdd);
         EXPECT_EQ(d.ItemText(ValueListDlg::kName), L"Green") << "the name stays in the box";
         d.Click(ValueListDlg::kOk);
       },
       Platform::Ui::DialogResult::Ok,
       {{L"Red", L"r"}, {L"Blue", L"Blue"}, {L"Green", L"Green"}, {L"Green", L"Green"}}},
      {"the selected row deleted",
       [&](Platform::Ui::Dialog& d) {
         d.SelectItem(ValueListDlg::kRows, 0);
         d.Click(ValueListDlg::kDelete);
         d.Click(ValueListDlg::kOk);
       },
       Platform::Ui::DialogResult::Ok,
       {{L"Blue", L"Blue"}}},
      {"Delete All",
       [&](Platform::Ui::Dialog& d) {
         d.Click(ValueListDlg::kDeleteAll);
         d.Click(ValueListDlg::kOk);
       },
       Platform::Ui::DialogResult::Ok,
       {}},
      {"Close after changes",
       [&](Platform::Ui::Dialog& d) {
         add(d, L"Green");
         d.Click(ValueListDlg::kDeleteAll);
         // The rows are all gone by now, yet the result is the starting list with Blue's value
         // still empty, because the dialog's list is written only by OK.
         d.Click(ValueListDlg::kClose);
       },
       Platform::Ui::DialogResult::Cancel, start.items},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScriptedResponder responder;
    std::vector<std::wstring> shown;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // Read before the case acts, so the check below is on the rows as the dialog opened with
      // them.
      shown = dynamic_cast<ValueListDlg&>(d).RowTexts();
      c.act(d);
    });
    ValueListDlg dialog(start);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Red  \u2014  r", L"Blue  \u2014  Blue"}));
    const Controls::StringPairList list = dialog.GetValueList();
    EXPECT_EQ(list.items, c.pairs);
    EXPECT_EQ(list.firstHeader, L"Name");
    EXPECT_EQ(list.secondHeader, L"Value");
  }
}

// Each case presses one key with a given row selected and a given control focused, then ends the
// dialog with a button. The count of rows is taken between the two, so the effect of the key is
// seen apart from that of the button.
TEST(ValueListDlgTest, DeleteTakesTheSelectedRowWhereverTheFocusIsAndEnterDoesNothing) {
  const Controls::StringPairList start{L"Name", L"Value", {{L"Red", L"r"}, {L"Blue", L""}}};
  namespace Key = Platform::Ui::VirtualKey;
  struct Case {
    const char* name;
    int selected;  // -1: none
    int focus;
    int key;
    int end;  // the button that ends the dialog afterwards
    int result;
    Pairs pairs;
  };
  const Case cases[] = {
      {"Delete on the list",
       0,
       ValueListDlg::kRows,
       Key::Delete,
       ValueListDlg::kOk,
       Platform::Ui::DialogResult::Ok,
       {{L"Blue", L"Blue"}}},
      {"Delete while typing a name",
       1,
       ValueListDlg::kName,
       Key::Delete,
       ValueListDlg::kOk,
       Platform::Ui::DialogResult::Ok,
       {{L"Red", L"r"}}},
      {"Delete with no row selected",
       -1,
       ValueListDlg::kName,
       Key::Delete,
       ValueListDlg::kOk,
       Platform::Ui::DialogResult::Ok,
       {{L"Red", L"r"}, {L"Blue", L"Blue"}}},
      // Had Enter added or closed, the rows or the result would show it.
      {"Enter in the name box", -1, ValueListDlg::kName, Key::Return, ValueListDlg::kClose,
       Platform::Ui::DialogResult::Cancel, start.items},
      {"Enter on the list",
       0,
       ValueListDlg::kRows,
       Key::Return,
       ValueListDlg::kOk,
       Platform::Ui::DialogResult::Ok,
       {{L"Red", L"r"}, {L"Blue", L"Blue"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScriptedResponder responder;
    std::size_t rowsAfterKey = 0;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // The box is filled in every case, so an Enter that added a row would make a third one. With
      // an empty box it would bring up a message box instead.
      d.SetItemText(ValueListDlg::kName, L"Green");
      d.SelectItem(ValueListDlg::kRows, c.selected);
      d.FocusItem(c.focus);
      // Delete has a toolkit key of its own in the helpers; the other key is translated from its
      // virtual key code.
      KeloTest::PressKeyOnFocus(
          d, c.key == Key::Delete ? KeloTest::ToolkitKeyDelete() : KeloTest::ToolkitKeyOfVirtualKey(c.key));
      rowsAfterKey = dynamic_cast<ValueListDlg&>(d).RowTexts().size();
      d.Click(c.end);
    });
    ValueListDlg dialog(start);
    EXPECT_EQ(dialog.DoModal(), c.result);
    // A case that deletes expects one pair and so one row. The others expect two, including the
    // one that ends with Close, where the pairs are the untouched starting list.
    EXPECT_EQ(rowsAfterKey, c.pairs.size() == 1 ? 1u : 2u);
    // After Close the list is the starting one whatever the key did, so for that case the row
    // count above is the check that tells.
    if (c.result == Platform::Ui::DialogResult::Ok) {
      EXPECT_EQ(dialog.GetValueList().items, c.pairs);
    }
  }
}

// The second handler runs while the first is still inside its click on Add, because the message
// box is modal. Once the box is closed the editor goes on, still without rows, and OK gives back
// an empty list.
TEST(ValueListDlgTest, AnEmptyNameIsRefusedWithAMessage) {
  KeloTest::ScriptedResponder responder;
  std::wstring message;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(ValueListDlg::kAdd);
    EXPECT_TRUE(dynamic_cast<ValueListDlg&>(d).RowTexts().empty());
    d.Click(ValueListDlg::kOk);
  });
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Platform::Ui::DialogResult::Ok);
  });
  ValueListDlg dialog({L"Name", L"Value", {}});
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  EXPECT_EQ(message, L"Enter name, please");
  EXPECT_TRUE(dialog.GetValueList().items.empty());
}

}  // namespace
}  // namespace value_list_dlg_test
