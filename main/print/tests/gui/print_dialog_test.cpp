// The print dialog: what Print refuses (with its message) and the choices it hands the job.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/dialogs/messages/message_dialog.h"
#include "main/print/print_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace print_dialog_test {
namespace {

using D = Printing::PrintDialog;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

constexpr int kPages = 5;

// The order matters: the tests select printers by index, 0 for the ordinary queue and 1 for the
// virtual printer, which is also the default.
std::vector<Platform::PrintServer::Destination> Printers() {
  Platform::PrintServer::Destination other;
  // Name and info differ, so the check on settings.printer can tell that the job is given the name
  // and not the info.
  other.name = "Café/Документы";
  other.info = "Документы";
  Platform::PrintServer::Destination virtualPrinter;
  virtualPrinter.name = D::kVirtualPrinter;
  virtualPrinter.isDefault = true;
  return {other, virtualPrinter};
}

// What one run of the dialog left behind. An empty message means that Print was accepted.
struct Outcome {
  std::wstring message;
  int result = -1;
  Printing::PrintSettings settings;
};

// Runs the dialog: `fill` sets its controls, then Print is pressed; a refusal's message is kept
// and the dialog cancelled.
Outcome PressPrint(const std::function<void(Platform::Ui::Dialog&)>& fill) {
  D dialog({kPages, 2, nullptr, {}}, Printers());
  Outcome outcome;
  KeloTest::ScriptedResponder responder;
  // Responders answer dialogs in the order they are added: this one takes the print dialog, the
  // next the message box that a refusal opens.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    fill(d);
    d.Click(Ok);
    // The box opens and closes inside Click(Ok), so the message is already known here. A refusal
    // leaves the print dialog open, and without this Cancel DoModal would not return.
    if (!outcome.message.empty()) d.Click(Cancel);
  });
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    // The cast is to a reference, so a box of another type throws std::bad_cast instead of
    // yielding an empty text.
    outcome.message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  });
  outcome.result = dialog.DoModal();
  outcome.settings = dialog.Settings();
  return outcome;
}

TEST(PrintDialogTest, PrintRefusesWhatCannotBePrinted) {
  // The range in the message follows kPages; a change there needs this text and the page lists
  // below changed too.
  const std::wstring badRange = L"Invalid page range (1-5)", noCopies = L"Enter the number of copies.",
                     oneCopy = L"This printer prints one copy at a time.";
  // Pages are typed counting from 1 and expected in `printed` counting from 0. In refused rows
  // `printed` and `copiesPrinted` are placeholders that are not compared.
  struct Row {
    const char* name;
    const wchar_t* pages;  // typed after choosing Pages; null: All
    const wchar_t* copies;
    int printer;
    std::wstring message;
    std::vector<int> printed;
    int copiesPrinted;
  };
  // "3,1,3" gives {2, 0, 2}: the written order and the repeat both survive. "010" is read as
  // decimal ten, not octal eight, and is tried on printer 0 because the virtual printer refuses
  // more than one copy.
  const Row rows[] = {
      {"all", nullptr, L"1", 1, L"", {0, 1, 2, 3, 4}, 1},
      {"backwards", L"5-2", L"1", 1, badRange, {}, 0},
      {"zero", L"0", L"1", 1, badRange, {}, 0},
      {"no number", L"x", L"1", 1, badRange, {}, 0},
      {"past the end", L"6", L"1", 1, badRange, {}, 0},
      {"written order", L"3,1,3", L"1", 1, L"", {2, 0, 2}, 1},
      {"zeros", nullptr, L"000", 1, noCopies, {}, 0},
      {"empty", nullptr, L"", 1, noCopies, {}, 0},
      {"leading zero", nullptr, L"010", 0, L"", {0, 1, 2, 3, 4}, 10},
      {"two on the virtual printer", nullptr, L"2", 1, oneCopy, {}, 0},
      {"two elsewhere", nullptr, L"2", 0, L"", {0, 1, 2, 3, 4}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome outcome = PressPrint([&](Platform::Ui::Dialog& d) {
      d.SelectItem(D::PrinterId, row.printer);
      if (row.pages) {
        // Choosing Pages with an empty field fills in the whole range, so the row's text is set
        // afterwards to replace it.
        d.Click(D::PagesId);
        d.SetItemText(D::PagesTextId, row.pages);
      }
      d.SetItemText(D::CopiesId, row.copies);
    });
    EXPECT_EQ(outcome.message, row.message);
    if (!row.message.empty()) {
      EXPECT_EQ(outcome.result, Cancel);
      continue;
    }
    EXPECT_EQ(outcome.result, Ok);
    EXPECT_EQ(outcome.settings.pages, row.printed);
    EXPECT_EQ(outcome.settings.copies, row.copiesPrinted);
    EXPECT_EQ(outcome.settings.printer, row.printer == 0 ? "Café/Документы" : D::kVirtualPrinter);
  }
}

TEST(PrintDialogTest, ChoosingPagesWithAnEmptyListWritesTheWholeRange) {
  std::wstring written;
  // Starts as the opposite of what is expected below, so the test fails if the dialog's callback
  // never runs.
  bool reverseUsable = true;
  const Outcome outcome = PressPrint([&](Platform::Ui::Dialog& d) {
    d.Click(D::CurrentPageId);
    // The current page alone is a single sheet, so there is no order to reverse.
    reverseUsable = d.IsItemEnabled(D::ReverseId);
    d.Click(D::PagesId);
    written = d.ItemText(D::PagesTextId);
    // A text that is no list keeps the pages chosen before.
    d.SetItemText(D::PagesTextId, L"2-");
    d.SetItemText(D::PagesTextId, L"2-x");
    // Going to All and back leaves the field filled; the new list then replaces the unreadable
    // one, and Print must take 4-5.
    d.Click(D::AllId);
    d.Click(D::PagesId);
    d.SetItemText(D::PagesTextId, L"4-5");
    d.SetChecked(D::ReverseId, true);
    d.SelectItem(D::SubsetId, Printing::PrintSettings::Subset::Even);
  });
  EXPECT_EQ(written, L"1-5");
  EXPECT_FALSE(reverseUsable);
  // Choosing Even does not thin the list: pages 4 and 5 stay as {3, 4} and the subset travels
  // beside them. The extra parentheses keep the macro from splitting its arguments at the comma
  // inside the braces.
  EXPECT_EQ(outcome.settings.pages, (std::vector<int>{3, 4}));
  EXPECT_TRUE(outcome.settings.reverse);
  EXPECT_EQ(outcome.settings.subset, Printing::PrintSettings::Subset::Even);
}

TEST(PrintDialogTest, TheChoicesStartFromTheDefaultsAndReachTheJob) {
  bool collateAtOne = true, collateAtTwo = false, paperListWithPagePaper = true;
  std::vector<std::wstring> paper;
  const Outcome outcome = PressPrint([&](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(D::AllId));
    EXPECT_TRUE(d.IsChecked(D::AutoRotateId));
    EXPECT_EQ(d.SelectedItem(D::ScalingId), Printing::PrintSettings::Scaling::Fit);
    EXPECT_EQ(d.SelectedItem(D::ContentId), Printing::PrintSettings::Content::DocumentAndMarkups);
    EXPECT_EQ(d.SelectedItem(D::PrinterId), 1);
    collateAtOne = d.IsItemEnabled(D::CollateId);
    // The virtual printer takes one copy only, so the other queue is selected before two copies
    // are asked for.
    d.SelectItem(D::PrinterId, 0);
    d.SetItemText(D::CopiesId, L"2");
    collateAtTwo = d.IsItemEnabled(D::CollateId);
    // Collate can be used only now that there are two copies; clearing it shows that the choice
    // reaches the settings.
    d.SetChecked(D::CollateId, false);
    d.Click(D::PaperFromPageId);
    paperListWithPagePaper = d.IsItemEnabled(D::PaperId);
    d.SelectItem(D::OrientationId, 1);
    d.SelectItem(D::ScalingId, Printing::PrintSettings::Scaling::None);
    d.SetChecked(D::BlackId, true);
    d.SelectItem(D::ContentId, Printing::PrintSettings::Content::MarkupsOnly);
  });
  EXPECT_FALSE(collateAtOne);
  EXPECT_TRUE(collateAtTwo);
  EXPECT_FALSE(paperListWithPagePaper);
  const Printing::PrintSettings& s = outcome.settings;
  EXPECT_EQ(outcome.result, Ok);
  EXPECT_FALSE(s.collate);
  EXPECT_TRUE(s.paperFromPage);
  EXPECT_TRUE(s.landscape);
  EXPECT_EQ(s.scaling, Printing::PrintSettings::Scaling::None);
  EXPECT_TRUE(s.black);
  EXPECT_EQ(s.content, Printing::PrintSettings::Content::MarkupsOnly);
  EXPECT_FALSE(s.toFile);
  // A queue that names no paper offers the common sizes, A4 first.
  EXPECT_EQ(s.paper, "iso_a4_210x297mm");
  // Hundredths of a millimetre, so 210 mm. The width stays that of upright A4 although landscape
  // is set, and the paper is still filled in although the page's own paper was chosen.
  EXPECT_EQ(s.paperWidth, 21000);
}

TEST(PrintDialogTest, WithoutAPrinterTheJobGoesToAFile) {
  // PressPrint always supplies two printers, so this test builds its own dialog with an empty
  // list. No second responder is added, since Print is expected to go through without a message.
  D dialog({1, 0, nullptr, {}}, {});
  bool toFile = false, changeable = true, reverseUsable = true;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    toFile = d.IsChecked(D::ToFileId);
    // With no printer to fall back on, the box is ticked and locked, so the user cannot clear it.
    changeable = d.IsItemEnabled(D::ToFileId);
    // One page has no order.
    reverseUsable = d.IsItemEnabled(D::ReverseId);
    d.Click(Ok);
  });
  ASSERT_EQ(dialog.DoModal(), Ok);
  EXPECT_TRUE(toFile);
  EXPECT_FALSE(changeable);
  EXPECT_FALSE(reverseUsable);
  EXPECT_TRUE(dialog.Settings().toFile);
  // All pages of a one-page document: just index 0.
  EXPECT_EQ(dialog.Settings().pages, std::vector<int>{0});
}

}  // namespace
}  // namespace print_dialog_test
