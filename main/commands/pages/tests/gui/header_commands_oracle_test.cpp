// The header commands in the program on a five-page fixture, from a title selected on page 1 with
// the caret: made a header on every page or on the odd pages, or kept where it repeats (the
// outcome told to the user). Each is one undo step, and the saved file shows the title on the pages
// of the header's set (pdftotext).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/text/caret.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/colontitle_fixture.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace header_commands_oracle_test {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// `number` is 1-based, as pdftotext counts pages; giving it as both first and last page limits the
// output to that page, and "-" sends the text to standard output. A failed run is recorded without
// ending the test.
std::string PageText(const fs::path& pdf, int number) {
  const auto text =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(number), "-l", std::to_string(number), pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  return text.output;
}

// Each row builds its own PDF, selects the title, runs the command under scripted dialogs, then
// checks message, undo step, undo and redo, and finally the saved file.
TEST(HeaderCommandsOracleTest, ASelectedTitleBecomesAHeaderOnThePagesOfTheCommand) {
  KELO_REQUIRE_TOOL("pdftotext");
  struct Row {
    const char* name;
    int command;
    std::vector<bool> titled;  // the pages that carry the title
    std::wstring message;  // what the user is told; empty: nothing
    std::vector<bool> shown;  // the pages that show it once saved
  };
  // Page 1 carries the title in every row, because the selection is made there.
  const std::vector<bool> none = {true, false, false, false, false};
  const Row rows[] = {
      {"odd pages", CommandId::kCreateOddEvenPagesHeader, none, L"", {true, false, true, false, true}},
      {"every page", CommandId::kCreateAllPagesHeader, none, L"", {true, true, true, true, true}},
      {"kept where it repeats: every page",
       CommandId::kHeaderRetain,
       {true, true, true, true, true},
       L"",
       {true, true, true, true, true}},
      {"kept where it repeats: odd pages",
       CommandId::kHeaderRetain,
       {true, false, true, false, true},
       L"The header/footer is created for odd pages only.",
       {true, false, true, false, true}},
      {"kept where it repeats: missing on page 3",
       CommandId::kHeaderRetain,
       {true, true, false, true, true},
       L"The selected objects are not found on the other pages.",
       {true, true, false, true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::OpenedProgram program;
    const fs::path source = program.scratch / "Titel Café.pdf";
    // The callback gets a 0-based page index and returns the page's content stream; a page without
    // the title gets an empty one.
    KeloTest::WriteFile(source, ColontitleTest::PagesPdf(5, [&row](int index) {
                          return row.titled[static_cast<std::size_t>(index)]
                                     ? std::string("BT /F1 12 Tf 40 370 Td (Quarterly Report) Tj ET\n")
                                     : std::string();
                        }));
    ASSERT_TRUE(program.Open(source));
    Core::Document& document = *program.document;
    // A cast to a reference throws on a mismatch, so a caret of another type fails the test here
    // instead of yielding null.
    auto& caret = dynamic_cast<Core::CCaret&>(document.GetCaret());
    caret.BindPageContainer();
    Core::TextPosition title;
    // Only page index 0 is searched, and the first "Q" is the start of "Quarterly Report", the
    // only text the fixture draws.
    for (Core::TextPosition at = caret.GetPageContainer().Begin(); !at.IsEnd() && at.GetPageIndex() == 0;
         at.NextSymbol())
      if (at.GetSymbol() && at.GetSymbol()->GetUnicode() == U'Q') {
        title = at;
        break;
      }
    ASSERT_TRUE(title.IsSet());
    // Anchor and position together span the selection, from the "Q" to the end of its block; the
    // command works on this selection.
    caret.SetAnchor(title.Truncated());
    caret.SetPosition(title.BlockEnd());
    ASSERT_TRUE(caret.HasSelection());
    // As the ribbon shows it once the document has loaded.
    Command::ActionRegistry::Refresh(row.command);
    ASSERT_TRUE(Command::ActionRegistry::Get(row.command)->IsEnabled());
    const int steps = document.GetActionHistory().GetLast();
    // Only the message that nothing was found starts this way. The odd-pages message accompanies a
    // header that was made, and an empty message also counts as made.
    const bool made = !row.message.starts_with(L"The selected");
    std::wstring told;
    {
      // Answers are queued before the run, in the order the dialogs appear: first the search's
      // progress, then the message box. The inner block ends the responder's life before the
      // document is examined.
      KeloTest::ScriptedResponder responder;
      // The search's progress dialog ends by itself.
      if (row.command == CommandId::kHeaderRetain) responder.Dialog([](Platform::Ui::Dialog&) {});
      if (!row.message.empty()) {
        responder.Dialog([&told](Platform::Ui::Dialog& box) {
          told = dynamic_cast<Message::Dialog&>(box).Text();
          box.Click(Message::Id::Ok);
        });
      }
      Command::ActionRegistry::Run(row.command);
      // Nothing left over proves that each expected dialog really came up.
      EXPECT_EQ(responder.Remaining(), 0u);
    }
    EXPECT_EQ(told, row.message);
    EXPECT_EQ(document.GetActionHistory().GetLast(), steps + (made ? 1 : 0)) << "one step";
    auto& manager = *Core::CoreColontitleMng::Of(document);
    EXPECT_EQ(manager.GetItems().size(), made ? 1u : 0u);
    if (made) {
      EXPECT_TRUE(program.document->IsModified());
      // Undo has to remove the header from the manager and also give every page its own title text
      // back, which the raw page contents show.
      document.GetActionHistory().Undo(&document);
      EXPECT_TRUE(manager.IsEmpty());
      for (int index = 0; index < 5; ++index)
        EXPECT_EQ(Count(ColontitleTest::ContentBytes(ColontitleTest::PageAt(document, index)), "Quarterly"),
                  row.titled[static_cast<std::size_t>(index)] ? 1u : 0u)
            << index;
      // Redone before saving, since the file would otherwise show just the titles the pages
      // started with.
      document.GetActionHistory().Redo(&document);
    }
    const fs::path saved = program.scratch / "gespeichert.pdf";
    ASSERT_TRUE(program.controller->SaveToPath(saved, true));
    // Page numbers run from 1 and the row's flags from 0, hence the subtraction below. For the
    // odd-pages row the counts are 1, 0, 1, 0, 1; an exact 1 on page 1 also rules out the original
    // title being drawn beside the header.
    for (int number = 1; number <= 5; ++number)
      EXPECT_EQ(Count(PageText(saved, number), "Quarterly Report"),
                row.shown[static_cast<std::size_t>(number - 1)] ? 1u : 0u)
          << number;
  }
}

}  // namespace
}  // namespace header_commands_oracle_test
