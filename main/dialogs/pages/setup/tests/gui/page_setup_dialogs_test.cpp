// The page-size and margin dialogs: which sizes and margins OK takes, in which unit, what it
// refuses with which message, and the spin buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/text/paper_sizes.h"
#include "main/controls/fields/float_spin.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/dialogs/pages/setup/page_margin_setup_dialog.h"
#include "main/dialogs/pages/setup/page_size_setup_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace page_setup_dialogs_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;
using S = Dialogs::PageSizeSetupDialog;
using M = Dialogs::PageMarginSetupDialog;

// What one press of OK came to. The message stays empty if no box appeared, and accepted is true
// only if DoModal returned OK.
struct Outcome {
  std::wstring message;
  bool accepted = false;
};

// Fills the dialog and presses OK once; the message a refusal showed.
Outcome PressOk(Dialogs::RangeDialogOwner& dialog, const std::function<void(Dialogs::RangeDialogOwner&)>& fill) {
  Outcome outcome;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // The filling runs while the dialog is open. It gets the dialog as a RangeDialogOwner, because
    // the range panel is reached through that type and not through the plain dialog the responder
    // hands in.
    fill(dialog);
    d.Click(Ok);
    // The box is answered inside the click on OK, so a refusal is known by now. The dialog is then
    // still open and has to be cancelled for DoModal to return.
    if (!outcome.message.empty()) d.Click(Cancel);
  });
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    outcome.message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  });
  outcome.accepted = dialog.DoModal() == Ok;
  return outcome;
}

// Selects the typed range and then sets its text. A test that skips this call runs with the choice
// the panel starts with.
void TypeRange(Dialogs::RangeDialogOwner& dialog, const std::wstring& range) {
  dialog.RangePanel().Click(P::RangeChoiceId);
  dialog.RangePanel().SetItemText(P::RangeTextId, range);
}

// Index of the first equal name, or -1. The result is passed to SelectItem, so it fits only while
// the paper list shows its entries in the order of PaperNames.
int IndexOf(const std::vector<std::wstring>& names, const std::wstring& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

TEST(PageSetupDialogsTest, PaperListLeavesOutTheUnusedEntriesAndIsSorted) {
  const std::vector<std::wstring> names = S::PaperNames();
  EXPECT_EQ(names.size(), Core::PaperSizes().size() - 2);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(IndexOf(names, L"Not use"), -1);
  EXPECT_GE(IndexOf(names, L"A4"), 0);
}

TEST(PageSetupDialogsTest, SizeOkTakesAPaperOrACustomSizeWithinBounds) {
  // The bounds are those in inches times 25.4: 0.041667 inch is 1.05834 mm and 200 inches are 5080
  // mm.
  const std::wstring wrongMm = L"The page size measurement must be between 1.05834 mm and 5080 mm.";
  struct Row {
    const char* name;
    int unit;
    std::wstring range;
    std::wstring paper;  // empty: custom
    std::wstring width, height;
    std::wstring message;
    float expectedWidth, expectedHeight;
  };
  // Points are inches times 72. 210 mm are 210 / 25.4 * 72 = 595.28 points, while the table's A4
  // has 595, so the two A4 rows tell a paper from a custom size. 200 inches give 14400 and are
  // still accepted: the upper bound belongs to the range. In the row with 200.1 the height is
  // fine, so one wrong side is enough for a refusal.
  const Row rows[] = {
      {"A4 paper", Measurment::Millimeter, L"1-2", L"A4", L"", L"", L"", 595, 842},
      {"custom 0 x 0", Measurment::Millimeter, L"1", L"", L"0", L"0", wrongMm, 0, 0},
      {"custom 210 x 297 mm", Measurment::Millimeter, L"1", L"", L"210", L"297", L"", 595.28f, 841.89f},
      {"custom 200 inches", Measurment::Inch, L"1", L"", L"200", L"10", L"", 14400, 720},
      {"custom 200.1 inches", Measurment::Inch, L"1", L"", L"200.1", L"10",
       L"The page size measurement must be between 0.041667\" and 200\".", 0, 0},
      {"a page twice", Measurment::Millimeter, L"2,2", L"A4", L"", L"", L"Invalid page range", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    S dialog(3, 0, nullptr, [&] { return row.unit; });
    const Outcome outcome = PressOk(dialog, [&](Dialogs::RangeDialogOwner& d) {
      TypeRange(d, row.range);
      if (row.paper.empty()) {
        // Custom comes first, since the size edits are off while a paper is chosen.
        d.Click(S::CustomId);
        d.SetItemText(S::WidthId, row.width);
        d.SetItemText(S::HeightId, row.height);
      } else {
        d.SelectItem(S::PaperId, IndexOf(S::PaperNames(), row.paper));
      }
    });
    EXPECT_EQ(outcome.message, row.message);
    EXPECT_EQ(outcome.accepted, row.message.empty());
    // A refused size must leave both values at 0, as the rows with a message expect. The tolerance
    // covers the rounding of the expected values to two decimals.
    EXPECT_NEAR(dialog.GetWidth(), row.expectedWidth, 0.01);
    EXPECT_NEAR(dialog.GetHeight(), row.expectedHeight, 0.01);
  }
}

// The dialog opens with the paper choice on, and each click must switch both groups at once. The
// spin buttons have to follow their edits, so one of them is checked in each state.
TEST(PageSetupDialogsTest, CustomTurnsTheSizeEditsOnAndThePaperListOff) {
  S dialog(3, 0, nullptr, [] { return Measurment::Millimeter; });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.IsItemEnabled(S::PaperId));
    EXPECT_FALSE(d.IsItemEnabled(S::WidthId));
    EXPECT_EQ(d.ItemText(S::WidthUnitId), L" mm");
    d.Click(S::CustomId);
    EXPECT_FALSE(d.IsItemEnabled(S::PaperId));
    EXPECT_TRUE(d.IsItemEnabled(S::HeightId));
    EXPECT_TRUE(d.IsItemEnabled(S::HeightDownId));
    d.Click(S::FixedId);
    EXPECT_TRUE(d.IsItemEnabled(S::PaperId));
    EXPECT_FALSE(d.IsItemEnabled(S::WidthUpId));
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
}

TEST(PageSetupDialogsTest, SpinsStepByATenthAndStopAtZero) {
  struct Row {
    std::wstring text;
    int direction;
    std::wstring stepped;
  };
  // 0.05 less a tenth would be negative and stops at 0, an empty text counts as 0, and 11.9 plus a
  // tenth shows as "12" without a decimal point.
  const Row rows[] = {{L"3", 1, L"3.1"}, {L"0.4", -1, L"0.3"}, {L"11.9", 1, L"12"},
                      {L"0", -1, L"0"},  {L"0.05", -1, L"0"},  {L"", 1, L"0.1"}};
  for (const Row& row : rows)
    EXPECT_EQ(Controls::FloatSpin::Stepped(row.text, row.direction), row.stepped) << testing::PrintToString(row.text);

  // The same steps again through the real buttons of the margin dialog, to see that a click
  // reaches the right edit.
  M dialog(
      1, 0, [](unsigned) { return Math::Point(612, 792); }, nullptr, [] { return Measurment::Point; });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(M::TopDownId);
    EXPECT_EQ(d.ItemText(M::TopId), L"0");
    d.Click(M::TopUpId);
    d.Click(M::TopUpId);
    EXPECT_EQ(d.ItemText(M::TopId), L"0.2");
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
}

TEST(PageSetupDialogsTest, MarginsMustLeaveAPointOfEveryChosenPage) {
  const std::wstring wrong = L"Margins are not set correctly for one or more pages";
  struct Row {
    const char* name;
    int unit;
    std::wstring range;
    std::wstring left, right, top, bottom;
    std::wstring message;
  };
  // Two margins of 305.5 take 611 of 612 points and leave one; two of 306 leave nothing and are
  // refused. In the third row 100 + 100 fits the first page but not the second, which is 150 wide,
  // and one such page refuses the whole list.
  const Row rows[] = {
      {"305.5 each side of 612", Measurment::Point, L"1", L"305.5", L"305.5", L"10", L"20", L""},
      {"306 each side of 612", Measurment::Point, L"1", L"306", L"306", L"0", L"0", wrong},
      {"a small page in the range", Measurment::Point, L"1,2", L"100", L"100", L"0", L"0", wrong},
      {"one inch in inches", Measurment::Inch, L"1", L"1", L"1", L"1", L"1", L""},
      {"no page", Measurment::Point, L"", L"0", L"0", L"0", L"0", L"Invalid page range"},
  };
  // Page 2 is 150 points wide.
  auto sizes = [](unsigned page) { return page == 1 ? Math::Point(150, 150) : Math::Point(612, 792); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    M dialog(2, 0, sizes, nullptr, [&] { return row.unit; });
    const Outcome outcome = PressOk(dialog, [&](Dialogs::RangeDialogOwner& d) {
      TypeRange(d, row.range);
      d.SetItemText(M::LeftId, row.left);
      d.SetItemText(M::RightId, row.right);
      d.SetItemText(M::TopId, row.top);
      d.SetItemText(M::BottomId, row.bottom);
    });
    EXPECT_EQ(outcome.message, row.message);
    EXPECT_EQ(outcome.accepted, row.message.empty());
  }
  // The margins come back in points, in the order left, top, right, bottom: 1, 0.5, 2 and 0 inches
  // times 72. These products are exact in a float, so they can be compared for equality.
  M dialog(1, 0, sizes, nullptr, [] { return Measurment::Inch; });
  PressOk(dialog, [&](Dialogs::RangeDialogOwner& d) {
    d.SetItemText(M::LeftId, L"1");
    d.SetItemText(M::TopId, L"0.5");
    d.SetItemText(M::RightId, L"2");
    d.SetItemText(M::BottomId, L"0");
  });
  EXPECT_EQ(dialog.GetMargins(), (std::array<float, 4>{72, 36, 144, 0}));
}

}  // namespace
}  // namespace page_setup_dialogs_test
