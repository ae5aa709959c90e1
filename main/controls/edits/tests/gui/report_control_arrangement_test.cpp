// The file lists' arrangement buttons on the report control, offscreen: moves of the selected
// rows that keep them selected, refused whole at either end, and removing the first selected row.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/controls/edits/report_control.h"
#include "platform/ui/testing/gui_testing.h"

namespace report_control_arrangement_test {
namespace {

using Names = std::vector<std::wstring>;

Names Shown(const Controls::ReportControl& list) {
  Names names;
  for (const auto& record : list.Records()) names.push_back(record.at(0).text);
  return names;
}

Names SelectedNames(const Controls::ReportControl& list) {
  Names names;
  for (const int row : list.SelectedRows()) names.push_back(list.GetItem(row, 0).text);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReportControlArrangementTest, MovesAndRemovals) {
  enum Operation { kUp, kDown, kRemove, kRemoveAll };
  struct Case {
    const char* what;
    std::vector<int> selected;
    Operation operation;
    Names after;
    Names selectedAfter;
  };
  const Case cases[] = {
      {"up with r2 and r3", {1, 2}, kUp, {L"r2", L"r3", L"r1", L"r4"}, {L"r2", L"r3"}},
      {"up with r1 and r3: r1 is at the top", {0, 2}, kUp, {L"r1", L"r2", L"r3", L"r4"}, {L"r1", L"r3"}},
      {"up with r2 and r4", {1, 3}, kUp, {L"r2", L"r1", L"r4", L"r3"}, {L"r2", L"r4"}},
      {"down with r1 and r2", {0, 1}, kDown, {L"r3", L"r1", L"r2", L"r4"}, {L"r1", L"r2"}},
      {"down with r4: the bottom row", {1, 3}, kDown, {L"r1", L"r2", L"r3", L"r4"}, {L"r2", L"r4"}},
      {"up without a selection", {}, kUp, {L"r1", L"r2", L"r3", L"r4"}, {}},
      {"remove with r2 and r3", {2, 1}, kRemove, {L"r1", L"r3", L"r4"}, {}},
      {"remove without a selection", {}, kRemove, {L"r1", L"r2", L"r3", L"r4"}, {}},
      {"remove all", {0}, kRemoveAll, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Controls::ReportControl list([](const std::wstring&) { return std::wstring(); });
    list.AddColumn({L"File name", 90, true, false, true});
    list.AddColumn({L"Size", 40, true, false, false});
    for (const wchar_t* name : {L"r1", L"r2", L"r3", L"r4"}) {
      list.AddRow({Controls::ReportControl::TextItem(name, 0, std::wstring(L"/files/") + name),
                   Controls::ReportControl::TextItem(L"1 Kb")});
    }
    list.SelectRows(c.selected);
    switch (c.operation) {
      case kUp: list.MoveSelectionUp(); break;
      case kDown: list.MoveSelectionDown(); break;
      case kRemove: list.RemoveFirstSelectedRow(); break;
      case kRemoveAll: list.RemoveAllRows(); break;
    }
    EXPECT_EQ(Shown(list), c.after);
    EXPECT_EQ(SelectedNames(list), c.selectedAfter);
    // The whole record moves: its other cell and its tooltip with it.
    for (const auto& record : list.Records()) {
      EXPECT_EQ(record.at(0).tooltip, L"/files/" + record.at(0).text);
      EXPECT_EQ(record.at(1).text, L"1 Kb");
    }
  }
}

}  // namespace
}  // namespace report_control_arrangement_test
