// Page numbers stamped by the page-number command in the program: what is chosen in its dialog
// (pages, format, position, first number, font and size) is what poppler reads from the saved
// file, each run one undo step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/page/page/page.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/pages/setup/page_number_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace page_number_command_oracle_test {
namespace {

using D = Dialogs::PageNumberDialog;
using P = Dialogs::PagesRangeDialog;

// Turns an id into its row in the list, since the dialog's lists are selected by row while the
// test rows hold ids. An id that is not in the list gives -1.
int IndexOf(const std::vector<D::Named>& names, int id) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].id == id) return static_cast<int>(i);
  return -1;
}

// Goes through the same rows twice: the first pass stamps each row's page in one open document,
// the second checks all of them in a single saved file, so a later run that disturbed an earlier
// number would show.
TEST(PageNumberCommandOracleTest, DialogChoicesReadBackFromTheSavedFile) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdffonts");
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Nummern Café.pdf";
  std::filesystem::copy_file(sample, source);
  ASSERT_TRUE(program.Open(source));
  Core::Document& document = *program.document;
  enum Edge { kLeft, kCentre, kRight };
  struct Row {
    std::wstring range;
    int format, position, start;
    std::wstring font;  // the start of the family's name
    std::wstring size;
    int page;  // 1-based, the page checked
    std::vector<std::string> words;
    Edge edge;
    bool top;
    std::string fontName;  // as pdffonts names it, without the subset tag
  };
  // The number shown is start + page - 1 where counting starts elsewhere than 1: page 3 with start
  // 10 gives 10 + 3 - 1 = 12, hence "-12-".
  const Row rows[] = {
      {L"2", 5, 0, 1, L"DejaVu Sans", L"20", 2, {"Page", "2", "of", "17"}, kLeft, true, "DejaVuSans"},
      {L"3", 1, 3, 10, L"DejaVu Serif", L"12", 3, {"-12-"}, kRight, false, "DejaVuSerif"},
      // A size of 5 becomes 6.
      {L"4", 3, 4, 1, L"DejaVu Sans Mono", L"5", 4, {"4/17"}, kCentre, true, "DejaVuSansMono"},
  };
  // Counted on from the history as opened. Each run must raise it by exactly one, whatever was
  // recorded before.
  int steps = document.GetActionHistory().GetLast();
  for (const Row& row : rows) {
    std::wstring chosenFont;
    KeloTest::ScriptedResponder responder;
    // The answer is registered before the command runs, because the dialog is shown inside Run.
    // The captured row and chosenFont outlive that call.
    responder.Dialog([&](Platform::Ui::Dialog& shown) {
      auto& d = dynamic_cast<D&>(shown);
      d.RangePanel().Click(P::RangeChoiceId);
      d.RangePanel().SetItemText(P::RangeTextId, row.range);
      d.SelectItem(D::FormatListId, IndexOf(D::FormatNames(), row.format));
      d.SelectItem(D::PositionListId, IndexOf(D::PositionNames(), row.position));
      d.SelectItem(D::FontListId, d.FontList().FindPrefix(row.font));
      chosenFont = d.ItemText(D::FontListId);

      d.SetItemText(D::StartId, std::to_wstring(row.start));
      d.SetItemText(D::SizeId, row.size);
      d.Click(Platform::Ui::DialogResult::Ok);
    });
    Command::ActionRegistry::Run(CommandId::kPageNumber);
    EXPECT_EQ(responder.Remaining(), 0u);
    // "DejaVu Sans" is also a prefix of "DejaVu Sans Mono", so the whole name is compared to show
    // that the intended family was selected.
    EXPECT_EQ(chosenFont, row.font);
    EXPECT_EQ(document.GetActionHistory().GetLast(), ++steps) << testing::PrintToString(row.range);
  }
  EXPECT_TRUE(program.document->IsModified());
  const auto saved = program.scratch / "Nummern gespeichert.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));

  const auto pages = KeloTest::PdftotextWords(saved);
  ASSERT_EQ(pages.size(), 17u);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.range));
    const Math::Point size = dynamic_cast<Core::Page&>(*document.GetPage(row.page - 1)).GetSize();
    const auto& words = pages[static_cast<std::size_t>(row.page - 1)];
    // The number's words, in a row on one line (the page has numbers of its own).
    std::vector<KeloTest::BoxWord> number;
    // Tries each run of adjacent words and stops at the first match. Adding on the left of the
    // comparison keeps the unsigned sizes from wrapping on a page with fewer words than the
    // phrase.
    for (std::size_t i = 0; number.empty() && i + row.words.size() <= words.size(); ++i) {
      bool same = true;
      for (std::size_t k = 0; k < row.words.size(); ++k)
        same = same && words[i + k].text == row.words[k] && words[i + k].yMin == words[i].yMin;
      if (same)
        number.assign(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(i + row.words.size()));
    }
    ASSERT_FALSE(number.empty()) << row.words.front();
    // pdftotext measures y downwards from the top of the page, so yMin is the upper edge and yMax
    // the lower.
    const double left = number.front().xMin, right = number.back().xMax;
    const double top = number.front().yMin, bottom = number.front().yMax;
    switch (row.edge) {
      case kLeft: EXPECT_NEAR(left, 0, 2); break;
      case kRight: EXPECT_NEAR(right, size.x, 2); break;
      case kCentre: EXPECT_NEAR((left + right) / 2, size.x / 2, 2); break;
    }
    if (row.top) {
      EXPECT_NEAR(top, 0, 3);
    } else {
      EXPECT_NEAR(bottom, size.y - 5, 3);
    }
    const double fontSize = std::stod(std::string(row.size.begin(), row.size.end()));
    // The box height follows the size in effect, with 6 as the least: size 20 allows 18 to 30, and
    // size 5 counts as 6 and allows 5.4 to 9.
    EXPECT_GE(bottom - top, std::max(fontSize, 6.0) * 0.9);
    EXPECT_LE(bottom - top, std::max(fontSize, 6.0) * 1.5);
  }
  const auto fonts = KeloTest::RunTool("pdffonts", {saved.string()});
  ASSERT_TRUE(fonts.Succeeded()) << fonts.errors;
  for (const Row& row : rows) {
    // The plus sign ends the subset tag and the space ends the name, so "DejaVuSans" does not
    // match the line of "DejaVuSansMono".
    const auto at = fonts.output.find("+" + row.fontName + " ");
    ASSERT_NE(at, std::string::npos) << row.fontName << "\n" << fonts.output;
    // On a last line without a newline, find gives npos and substr stops at the end of the output.
    const std::string line = fonts.output.substr(at, fonts.output.find('\n', at) - at);
    // The two adjacent columns say that the font is embedded and that it is a subset.
    EXPECT_NE(line.find(" yes yes "), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace page_number_command_oracle_test
