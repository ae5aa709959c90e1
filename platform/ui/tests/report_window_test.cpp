// The report window: rows sorted by their items' kinds while keeping their numbers, the selection
// in the order it was made, the in-place edit through the owner's filter, typed keys and Escape;
// and the filtered edits and embedded windows of a dialog.

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/dialog.h"
#include "platform/ui/report_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace report_window_test {
namespace {

using namespace Platform::Ui;

// The sort key is separate from the text, so a Number item has to be given its value twice: the
// text "10" and the key 10.
ReportItem Item(const std::wstring& text, ReportItem::Kind kind = ReportItem::Kind::Text, double key = 0) {
  ReportItem item;
  item.kind = kind;
  item.text = text;
  item.sortKey = key;
  return item;
}

TEST(ReportWindowTest, SortingKeepsRowNumbersAndSelectionKeepsItsOrder) {
  ReportWindow report;
  report.AddColumn({L"Name", 80, true, false, true});
  report.AddColumn({L"Size", 40, true, false, true});
  report.SetEmptyText(L"There are no items to show.");
  EXPECT_EQ(report.GetEmptyText(), L"There are no items to show.");
  // Numbers sort by value, not by their text ("10" after "9").
  EXPECT_EQ(report.AddRow({Item(L"b"), Item(L"10", ReportItem::Kind::Number, 10)}), 0);
  EXPECT_EQ(report.AddRow({Item(L"a"), Item(L"9", ReportItem::Kind::Number, 9)}), 1);
  EXPECT_EQ(report.AddRow({Item(L"c"), Item(L"100", ReportItem::Kind::Number, 100)}), 2);
  EXPECT_EQ(report.ShownRows(), (std::vector<int>{0, 1, 2})) << "rows keep their order until sorted";
  // The sizes of rows 0, 1 and 2 are 10, 9 and 100, so ascending order is 1, 0, 2. Sorted as text,
  // "10" and "100" would both come before "9".
  report.SortBy(1, true);
  EXPECT_EQ(report.ShownRows(), (std::vector<int>{1, 0, 2}));
  // Descending by name gives c, b, a, which are rows 2, 0, 1.
  report.SortBy(0, false);
  EXPECT_EQ(report.ShownRows(), (std::vector<int>{2, 0, 1}));
  // Row 1 is now shown last but is still addressed as 1: sorting changes the display order and not
  // the numbers callers hold.
  EXPECT_EQ(report.GetItem(1, 0).text, L"a");
  report.SelectRows({2, 0});
  EXPECT_EQ(report.SelectedRows(), (std::vector<int>{2, 0}));
  report.RemoveAllRows();
  EXPECT_EQ(report.RowCount(), 0);
  EXPECT_TRUE(report.SelectedRows().empty());
}

TEST(ReportWindowTest, RowsAddedInOneGoKeepTheirOrderOrTheSort) {
  ReportWindow report;
  report.AddColumn({L"Name", 80, true, false, true});
  // The result is the number of the first row added, so the second batch below returns 3.
  EXPECT_EQ(report.AddRows({{Item(L"b")}, {Item(L"a")}, {Item(L"c")}}), 0);
  EXPECT_EQ(report.ShownRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(report.AddRows({{Item(L"e")}, {Item(L"d")}}), 3);
  EXPECT_EQ(report.ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
  report.SortBy(0, true);
  // With a sort in force new rows are merged into it. "aa" becomes row 5 and is shown after "a":
  // a, aa, b, c, d, e are rows 1, 5, 0, 2, 4, 3.
  report.AddRows({{Item(L"aa")}});
  EXPECT_EQ(report.ShownRows(), (std::vector<int>{1, 5, 0, 2, 4, 3}));
}

TEST(ReportWindowTest, TheInPlaceEditGoesThroughTheFilterAndEscapeKeepsTheText) {
  ReportWindow report;
  report.AddColumn({L"Name", 80, true, false, true});
  // The fourth value makes this column editable; it is false for "Name", which is why BeginEdit
  // refuses column 0 below.
  report.AddColumn({L"Pages", 80, true, true, true});
  report.AddRow({Item(L"a"), Item(L"1")});
  report.Resize(200, 100);
  report.Show();
  std::vector<std::pair<std::wstring, bool>> ended;
  report.onEditEnd = [&](int, int, const std::wstring& text, bool cancelled) { ended.emplace_back(text, cancelled); };
  report.editFilter.onChar = [](char32_t c, const EditState&) { return c >= U'0' && c <= U'9'; };
  // Editing needs both the window's permission and an editable column; the two refusals test one
  // condition at a time.
  EXPECT_FALSE(report.BeginEdit(0, 1)) << "editing is not allowed yet";
  report.SetEditingAllowed(true);
  EXPECT_FALSE(report.BeginEdit(0, 0)) << "not an editable column";
  ASSERT_TRUE(report.BeginEdit(0, 1));
  EXPECT_TRUE(report.TypeInEdit(U'4'));
  EXPECT_FALSE(report.TypeInEdit(U'x'));
  EXPECT_EQ(report.EditText(), L"4") << "the text was selected and typed over";
  // Escape as a user presses it.
  KeloTest::PressKeyOnFocus(report, KeloTest::ToolkitKeyOfVirtualKey(VirtualKey::Escape));
  EXPECT_FALSE(report.IsEditing());
  EXPECT_EQ(report.GetItem(0, 1).text, L"1");
  // The edit starts from the stored "1" again and not from the abandoned "4". Typing replaces the
  // selected text, and the filter drops the "z".
  ASSERT_TRUE(report.BeginEdit(0, 1));
  KeloTest::TypeText(report, "7z");
  EXPECT_EQ(report.EditText(), L"7") << "typed keys go through the filter too";
  KeloTest::PressKeyOnFocus(report, KeloTest::ToolkitKeyOfVirtualKey(VirtualKey::Return));
  EXPECT_EQ(report.GetItem(0, 1).text, L"7");
  // A cancelled edit still reports the text that had been typed, with the flag set, so a handler
  // must look at the flag before it stores anything.
  EXPECT_EQ(ended, (std::vector<std::pair<std::wstring, bool>>{{L"4", true}, {L"7", false}}));
}

TEST(ReportWindowTest, AWindowGoingWhileEditingReportsNothing) {
  int ended = 0;
  {
    ReportWindow report;
    report.AddColumn({L"Pages", 80, true, true, true});
    report.AddRow({Item(L"1")});
    report.SelectRows({0});
    report.SetEditingAllowed(true);
    report.Resize(200, 100);
    report.Show();
    report.onEditEnd = [&](int, int, const std::wstring&, bool) { ++ended; };
    report.onSelectionChanged = [&] { ++ended; };
    // Counting starts here, so that nothing reported during the setup is included.
    ended = 0;
    ASSERT_TRUE(report.BeginEdit(0, 0));
    KeloTest::ProcessEvents();
  }
  // Runs again after the window is gone, to catch a report that was queued and not made directly.
  // The counter lives outside the block because the handlers refer to it.
  KeloTest::ProcessEvents();
  EXPECT_EQ(ended, 0);
}

TEST(ReportWindowTest, ADialogsEditsFilterAndItsEmbeddedWindowsStayTheirOwners) {
  constexpr int kEdit = 10, kList = 11;
  // Owned outside the dialog's block, so the report must outlive the dialog that embeds it.
  auto report = std::make_unique<ReportWindow>();
  {
    Dialog dialog({L"Filtered", 200, 100, {{kEdit, ControlKind::Edit, L"", 5, 5, 100, 14}}});
    EditFilter filter;
    // Accepts everything except a second point.
    filter.onChar = [](char32_t c, const EditState& state) {
      return c != U'.' || state.text.find(L'.') == std::wstring::npos;
    };
    // Returns true only when it has changed the text; here it takes away one leading zero.
    filter.onKeyUp = [](std::wstring& text) {
      if (text.empty() || text.front() != L'0') return false;
      text.erase(0, 1);
      return true;
    };
    dialog.SetItemFilter(kEdit, filter);
    // Of "01.2.3" the second point is refused and the leading zero removed, which leaves "1.23".
    for (char32_t c : std::u32string(U"01.2.3")) dialog.TypeInItem(kEdit, c);
    EXPECT_EQ(dialog.ItemText(kEdit), L"1.23");
    // Once embedded, the window answers to its id like a control from the template: it can be
    // found, measured and disabled through the dialog.
    dialog.EmbedWindow(kList, *report, {0, 30, 200, 100});
    EXPECT_TRUE(dialog.HasItem(kList));
    EXPECT_EQ(dialog.ItemRect(kList).top, 30);
    dialog.EnableItem(kList, false);
    EXPECT_FALSE(dialog.IsItemEnabled(kList));
  }
  // The dialog went; the report is still there and usable.
  EXPECT_EQ(report->AddRow({Item(L"x")}), 0);
  report.reset();
}

}  // namespace
}  // namespace report_window_test
}  // namespace UiTest
