// The page-number dialog: its defaults, the corrections of the number edits, the font list and
// its first choice, the removal button, and what OK hands back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/setup/page_number_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace page_number_dialog_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using D = Dialogs::PageNumberDialog;
using P = Dialogs::PagesRangeDialog;

// A family with the styles given (regular, bold, italic, bold italic: 1 for present).
Core::FontFamilyStyles Styles(std::initializer_list<int> present) {
  // The list fills the style slots from the first one on, and slots it doesn't reach stay null:
  // {0, 1} is a family with bold alone, {} one without any style. The index is not checked, so the
  // list must not be longer than the styles array.
  Core::FontFamilyStyles styles;
  std::size_t i = 0;
  for (const int has : present) {
    if (has) styles.styles[i] = std::make_shared<Core::FontHandle>();
    ++i;
  }
  return styles;
}

// The families cover the edge cases of the font list. 明朝 has no style but belongs to the document,
// so it is listed; Arial Unstyled has none and is only installed, so it is left out. Tests that
// pick fonts by index rely on the resulting order, so a family added here shifts their numbers.
D::Fonts SomeFonts() {
  D::Fonts fonts;
  fonts.document[{"Zapf Schrift Größe", 0}] = Styles({0, 1});
  fonts.document[{"明朝", 1}] = Styles({});
  fonts.installed[{"Arial Unstyled", 1}] = Styles({});
  fonts.installed[{"DejaVu Sans", 1}] = Styles({1, 1, 1, 1});
  fonts.installed[{"Liberation Serif", 1}] = Styles({1});
  fonts.installed[{"Times New Roman", 1}] = Styles({0, 0, 1});
  // The same name as a document family: listed once, as the document's.
  fonts.installed[{"Zapf Schrift Größe", 1}] = Styles({1});
  return fonts;
}

TEST(PageNumberDialogTest, StartsFromItsDefaultsAndListsDocumentFamiliesFirst) {
  D dialog(10, 3, SomeFonts());
  std::vector<std::wstring> formats, positions, fonts;
  std::wstring format, position, font, start, size, remove, caption;
  KeloTest::ScriptedResponder responder;
  // The texts are copied out while the dialog is open and compared after DoModal has returned. The
  // Cancel at the end is what makes it return.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    caption = d.Title();
    format = d.ItemText(D::FormatListId);
    position = d.ItemText(D::PositionListId);
    font = d.ItemText(D::FontListId);
    start = d.ItemText(D::StartId);
    size = d.ItemText(D::SizeId);
    remove = d.ItemText(D::RemoveId);
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  for (const auto& named : D::FormatNames()) formats.push_back(named.name);
  for (const auto& named : D::PositionNames()) positions.push_back(named.name);
  // The names are in alphabetical order, which is not the order of their ids. The list indices
  // used in OkHandsBackTheChoicesOfTheLists count along these two sequences.
  EXPECT_EQ(formats, (std::vector<std::wstring>{L"-1-, -2-, -3-...", L"1 of n", L"1, 2, 3...", L"1/n", L"Page 1",
                                                L"Page 1 of n"}));
  EXPECT_EQ(positions, (std::vector<std::wstring>{L"Center Bottom", L"Center Top", L"Left Bottom", L"Left Top",
                                                  L"Right Bottom", L"Right Top"}));
  // Only the end of the caption is compared, so a text in front of it does not matter.
  EXPECT_TRUE(caption.ends_with(L"Insert Page Number")) << testing::PrintToString(caption);
  EXPECT_EQ(format, L"1 of n");
  EXPECT_EQ(position, L"Right Bottom");
  EXPECT_EQ(font, L"Times New Roman");
  EXPECT_EQ(start, L"1");
  EXPECT_EQ(size, L"12");
  EXPECT_EQ(remove, L"Remove Page Numbers");
}

// Fills the combo box directly, without a dialog around it. The document's families come first,
// then the installed ones that have at least one style.
TEST(PageNumberDialogTest, FontListKeepsNamesBeyondAsciiAndSkipsInstalledFamiliesWithoutStyles) {
  Controls::FontComboBox list(D::FontListId);
  const D::Fonts fonts = SomeFonts();
  list.Fill(fonts.document, fonts.installed);
  std::vector<std::wstring> names;
  for (const auto& entry : list.Entries()) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Zapf Schrift Größe", L"明朝", L"DejaVu Sans", L"Liberation Serif",
                                              L"Times New Roman"}));
  ASSERT_NE(list.FamilyAt(0), nullptr);
  // The 0 in the key shows that the entry is the document's family: the installed one of the same
  // name has 1.
  EXPECT_EQ(*list.FamilyAt(0), (Core::FontFamilyKey{"Zapf Schrift Größe", 0}));
  // There are five entries, 0 to 4, so index 5 is the first one past the end and gives null.
  EXPECT_EQ(list.FamilyAt(5), nullptr);
  // The beginning of a name is enough: "Liberation" finds "Liberation Serif" at index 3. A
  // beginning that no entry has gives -1.
  EXPECT_EQ(list.FindPrefix(L"Liberation"), 3);
  EXPECT_EQ(list.FindPrefix(L"Courier"), -1);
}

// Checks which family the list shows when the dialog opens. A preferred name may be just the
// beginning of a family's name, as "DejaVu" is for "DejaVu Sans", and with no match at all the
// list shows an empty text.
TEST(PageNumberDialogTest, FirstFontChoice) {
  struct Row {
    std::vector<std::string> preferred;
    bool withTimes;
    std::wstring chosen;
  };
  const Row rows[] = {
      {{"DejaVu"}, true, L"DejaVu Sans"},
      {{"明"}, true, L"明朝"},
      // Not installed: Times New Roman.
      {{"Garamond"}, true, L"Times New Roman"},
      // Then the next preferred name, such as a stand-in for Times New Roman.
      {{"Garamond", "Liberation Serif"}, false, L"Liberation Serif"},
      {{"Garamond"}, false, L""},
  };
  for (const Row& row : rows) {
    // A fresh set for each row, because the erased family and the preferred names must not carry
    // over to the next one.
    D::Fonts fonts = SomeFonts();
    // The key has to equal the one in SomeFonts, the 1 included. With another key erase would
    // remove nothing, and the rows without Times New Roman would still find it.
    if (!row.withTimes) fonts.installed.erase({"Times New Roman", 1});
    fonts.preferred = row.preferred;
    D dialog(3, 0, fonts);
    std::wstring chosen;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      chosen = d.ItemText(D::FontListId);
      d.Click(Ok);
    });
    ASSERT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(chosen, row.chosen) << row.preferred.front();
    // Nothing chosen: the numbers are written in Times New Roman.
    if (row.chosen.empty()) {
      EXPECT_EQ(dialog.GetResult().family, (Core::FontFamilyKey{"Times New Roman", 1}));
    }
  }
}

// The two edits are corrected at different times. The start number is held to 1 to 65535 as soon
// as its text changes. The size is held to 72 at once but raised to 6 only by OK: otherwise the 1
// of "18" would turn into 6 before the 8 arrives.
TEST(PageNumberDialogTest, NumberEditsKeepToTheirBounds) {
  struct Row {
    int edit;
    std::wstring set;
    std::wstring typed;  // then typed after the text set
    std::wstring shown;  // while typing
    int start;  // what OK hands back
    float size;
  };
  const Row rows[] = {
      {D::StartId, L"70000", L"", L"65535", 65535, 12},
      {D::StartId, L"0", L"", L"1", 1, 12},
      {D::StartId, L"", L"", L"1", 1, 12},
      {D::StartId, L"99999999999999", L"", L"65535", 65535, 12},
      {D::StartId, L"1", L"7", L"17", 17, 12},
      // A size can be typed digit by digit; below 6 it is corrected by OK.
      {D::SizeId, L"", L"1", L"1", 1, 6},
      {D::SizeId, L"", L"18", L"18", 1, 18},
      {D::SizeId, L"5", L"", L"5", 1, 6},
      {D::SizeId, L"100", L"", L"72", 1, 72},
      {D::SizeId, L"7", L"3", L"72", 1, 72},
      {D::SizeId, L"72", L"", L"72", 1, 72},
      {D::SizeId, L"6", L"", L"6", 1, 6},
      {D::SizeId, L"", L"", L"", 1, 6},
  };
  for (const Row& row : rows) {
    D dialog(3, 0, SomeFonts());
    std::wstring shown, after;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.SetItemText(row.edit, row.set);
      // The characters arrive one by one, and the edit can correct itself after each. A 7 followed
      // by a 3 makes 73, which is over the limit and shows as 72.
      for (const wchar_t c : row.typed) d.TypeInItem(row.edit, static_cast<char32_t>(c));
      // Read before OK, because the shown text and the result may differ: a size of 5 still shows
      // as 5 here, while the result holds 6.
      shown = d.ItemText(row.edit);
      d.Click(Ok);
    });
    ASSERT_EQ(dialog.DoModal(), Ok);
    const std::string what = testing::PrintToString(row.set + L"+" + row.typed);
    EXPECT_EQ(shown, row.shown) << what;
    EXPECT_EQ(dialog.GetResult().firstNumber, row.start) << what;
    EXPECT_EQ(dialog.GetResult().fontSize, row.size) << what;
  }
}

// Each row picks list entries by index and expects the ids behind them. The two differ because the
// lists are sorted by name: the first position, "Center Bottom", has the id 5, and the first
// format has the id 1.
TEST(PageNumberDialogTest, OkHandsBackTheChoicesOfTheLists) {
  struct Row {
    std::wstring range;
    int format, position, font;  // list indices
    std::wstring message;
    std::vector<unsigned> pages;
    int formatId, positionId;
    Core::FontFamilyKey family;
  };
  // Pages are typed from 1 and handed back from 0, so "2-4" gives 1, 2, 3. Font index 2 is "DejaVu
  // Sans", the first installed family after the document's two.
  const Row rows[] = {
      {L"2-4", 0, 0, 2, L"", {1, 2, 3}, 1, 5, {"DejaVu Sans", 1}},
      {L"1,10", 5, 3, 0, L"", {0, 9}, 5, 0, {"Zapf Schrift Größe", 0}},
      {L"3", 3, 5, 1, L"", {2}, 3, 2, {"明朝", 1}},
      {L"", 1, 1, 1, L"Invalid page range", {}, 0, 0, {}},
      {L"4,4", 1, 1, 1, L"Invalid page range", {}, 0, 0, {}},
  };
  for (const Row& row : rows) {
    D dialog(10, 0, SomeFonts());
    std::wstring message;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // The panel is switched to the typed range before the text is set, so that OK judges this
      // list and not another choice of the panel.
      dialog.RangePanel().Click(P::RangeChoiceId);
      dialog.RangePanel().SetItemText(P::RangeTextId, row.range);
      d.SelectItem(D::FormatListId, row.format);
      d.SelectItem(D::PositionListId, row.position);
      d.SelectItem(D::FontListId, row.font);
      d.SetItemText(D::StartId, L"3");
      d.SetItemText(D::SizeId, L"20");
      d.Click(Ok);
      // The message box opens and closes within the click on OK, so the message is already known
      // here. A refused OK leaves the dialog open, and without this Cancel DoModal would not
      // return.
      if (!message.empty()) d.Click(Cancel);
    });
    // Answers the message box of a refused list; in the accepted rows no box opens and the message
    // stays empty. The cast to a reference throws if the second dialog is of another type, so a
    // wrong box cannot pass unnoticed.
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      message = dynamic_cast<Message::Dialog&>(box).Text();
      box.Click(Ok);
    });
    const bool accepted = dialog.DoModal() == Ok;
    const std::string what = testing::PrintToString(row.range);
    EXPECT_EQ(message, row.message) << what;
    ASSERT_EQ(accepted, row.message.empty()) << what;
    if (!accepted) {
      EXPECT_EQ(dialog.GetResult().fontSize, 0) << "nothing until OK";
      continue;
    }
    EXPECT_EQ(dialog.GetPageRange(), row.pages) << what;
    EXPECT_EQ(dialog.GetResult().format, row.formatId) << what;
    EXPECT_EQ(dialog.GetResult().position, row.positionId) << what;
    EXPECT_EQ(dialog.GetResult().family, row.family) << what;
    EXPECT_EQ(dialog.GetResult().firstNumber, 3);
    EXPECT_EQ(dialog.GetResult().fontSize, 20);
  }
}

TEST(PageNumberDialogTest, RemoveButtonRunsTheRemovalOverTheOpenDialog) {
  Platform::Ui::Window* owner = nullptr;
  bool openMeanwhile = false;
  D* shown = nullptr;
  // Stands in for the removal and only notes what it sees: which window it is given as parent, and
  // whether the dialog is still running at that moment.
  D dialog(5, 0, SomeFonts(), nullptr, [&](Platform::Ui::Window& parent) {
    owner = &parent;
    openMeanwhile = shown && shown->IsRunning();
  });
  // The callback reads this pointer, so it has to be set before DoModal. Left null, it would keep
  // openMeanwhile false and the test would fail.
  shown = &dialog;
  bool stillOpen = false;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(D::RemoveId);
    // Taken between the two clicks: the removal must not have ended the dialog, and after Cancel
    // this could no longer be told.
    stillOpen = d.IsRunning();
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  EXPECT_EQ(owner, &dialog);
  EXPECT_TRUE(openMeanwhile);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace page_number_dialog_test
