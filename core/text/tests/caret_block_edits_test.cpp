// Cutting and merging text blocks through the caret: the blocks each cut and merge leaves (words
// by ' ', paragraphs by '/'), where the new blocks stand and how wide they are, the answers of
// the two command checks, and one undo giving the content back byte for byte.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/text_conversion.h"
#include "core/document/history/action_history.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/caret.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace caret_block_edits_test {
namespace {

namespace fs = std::filesystem;

// Runs the caret on small generated PDFs whose blocks each test spells out. Open() writes and
// loads one and binds the caret; positions are then made from six indices: page, block, paragraph,
// word, slot within the word, symbol. A slot equal to the word's number of parts is its separator,
// so {0, 0, 0, 1, 1, 0} stands right after the one-part word 1.
class CaretBlockEditsTest : public ::testing::Test {
 protected:
  // May be called again within a test once the caret has been detached, because replacing
  // document_ destroys the document the old caret came from.
  void Open(const std::vector<TextTest::PageSpec>& pages) {
    TextTest::WritePdf(folder_ / "text.pdf", pages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextEditTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    caret_ = &dynamic_cast<CCaret&>(document_->GetCaret());
    caret_->BindPageContainer();
  }
  // Runs before the members are destroyed, so the caret is detached while its document still
  // exists. Tests that have detached already make a second call here; caret_ is null when no
  // document was loaded.
  void TearDown() override {
    if (caret_) caret_->Detach();
  }
  TextPosition At(TextIndices indices) const { return TextPosition(&caret_->GetPageContainer(), indices); }
  Page& PageAt(int index) const { return *caret_->GetPageContainer().GetTextPage(index); }
  void Select(TextIndices anchor, TextIndices position) {
    caret_->SetAnchor(At(anchor));
    caret_->SetPosition(At(position));
  }
  // The box of the symbol in its block's frame.
  Math::Rectangle Box(TextIndices indices) const {
    const TextPosition at = At(indices);
    Page::ContentLock hold(*at.GetPage());
    return at.GetSymbol()->GetRect();
  }
  int Steps() const { return document_->GetActionHistory().GetLast(); }

  // Declared before document_ and so destroyed after it: the document goes first, then the folder
  // its file lies in.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

TextTest::PageSpec Block(std::vector<std::string> paragraphs, float y = 700) {
  return {{72, y, std::move(paragraphs)}};
}

// Cuts one block at a position and compares the outcome with the geometry read beforehand. In "ab
// cd/ef gh/ij" a cut at paragraph 1 moves "ef gh/ij" whole, while a cut before "gh" first breaks
// that paragraph, leaves "ef " behind and moves "gh/ij".
TEST_F(CaretBlockEditsTest, CutsAtAndInsideParagraphs) {
  struct Row {
    const char* name;
    TextIndices at;
    std::vector<std::string> shapes;
    float firstLineIndent;  // of the new block's first paragraph, less the moved x
  };
  const std::vector<Row> rows = {
      // The paragraph and those after it move: no indent changes.
      {"at a paragraph start", {0, 0, 1, 0, 0, 0}, {"ab cd", "ef gh/ij"}, 0},
      // The paragraph is broken first; the moved line starts where the caret stood.
      // A break at a word start leaves the space before it on the first line, as Enter does.
      {"inside a paragraph", {0, 0, 1, 1, 0, 0}, {"ab cd/ef ", "gh/ij"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open({Block({"ab cd", "ef gh", "ij"})});
    const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
    // Read before the cut, because afterwards these indices no longer name the symbol that moved.
    const Math::Rectangle box = Box(row.at);
    TextPosition p = At(row.at);
    // The action comes back already applied, as the checks below see its result without an
    // Apply(), and p is rewritten to the start of the new block.
    std::unique_ptr<FIFOMultipleAction> cut = caret_->SplitBlockAt(p);
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), row.shapes);
    EXPECT_EQ(p.GetIndices(), (TextIndices{0, 1, 0, 0, 0, 0}));
    const TextBlock& made = PageAt(0).GetTextBlock(1);
    EXPECT_EQ(made.GetOrigin().x, 72.0f);
    EXPECT_EQ(made.GetOrigin().y, box.top) << "the new block's top is the cut symbol's";
    const float indent = made.GetParagraph(0).GetIndents().firstLineIndent;
    // The row's value is only a switch, not a distance: either no indent, or one that keeps the
    // first moved symbol in place. The new block starts at x 72, so that indent is the symbol's
    // old left less 72.
    if (row.firstLineIndent == 0) {
      EXPECT_EQ(indent, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(indent, box.left - 72.0f);
      EXPECT_NEAR(Box({0, 1, 0, 0, 0, 0}).left, box.left, 0.01) << "the first moved symbol stays at its x";
    }
    EXPECT_EQ(PageAt(0).GetTextBlock(0).GetParagraph(0).GetIndents().firstLineIndent, 0.0f);
    cut->Revert(document_.get());
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), (std::vector<std::string>{"ab cd/ef gh/ij"}));
    caret_->Detach();
  }
}

// Cuts the text between two positions into a block of its own. The end is exclusive: an end on the
// separator of "def" leaves the space out, which then opens the next block as " ghi", while an end
// at the start of "def" takes the space before it along and gives "abc ".
TEST_F(CaretBlockEditsTest, ARangeCutOutBecomesABlockOfItsOwn) {
  struct Row {
    const char* name;
    TextIndices start, end;
    std::vector<std::string> shapes;
    int range;  // the range's block
  };
  const std::vector<Row> rows = {
      // The spaces at the cuts stay with the text on either side (a word of its separator alone).
      {"inside one line: three blocks", {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 1, 0}, {"abc ", "def", " ghi"}, 1},
      {"from the block's start: two blocks", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {"abc ", "def ghi"}, 0},
      {"to the block's end: two blocks", {0, 0, 0, 1, 0, 0}, {0, 0, 0, 2, 1, 0}, {"abc ", "def ghi"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open({Block({"abc def ghi"})});
    const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
    const float left = Box(row.start).left;
    // The range's last symbol; the block's own last one (its closing separator) when the range ends there.
    const TextPosition last = At(row.end).IsBlockEnd() ? At(row.end) : At(row.end).Retreated(1);
    const float right = Box(last.GetIndices()).right;
    const float startOfRange = Box(row.start).left;
    TextPosition s = At(row.start), e = At(row.end);
    const std::string selected = TextTest::TextFrom(s).substr(0, static_cast<std::size_t>(e.CountFrom(s)));
    std::unique_ptr<MultipleAction> split = caret_->SplitTextBlockAtRange(s, e);
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), row.shapes);
    EXPECT_EQ(s.GetIndices(), (TextIndices{0, row.range, 0, 0, 0, 0}));
    EXPECT_TRUE(e.IsBlockStart()) << "the range ends where the next block starts";
    const TextBlock& block = PageAt(0).GetTextBlock(row.range);
    // The range's block is as wide as its text and starts at its first character.
    EXPECT_NEAR(block.GetWidth(), right - left, 0.01);
    EXPECT_NEAR(block.GetOrigin().x, startOfRange, 0.01);
    EXPECT_NEAR(Box(s.GetIndices()).left, startOfRange, 0.01) << "the text stays where it was";
    // A range that does not open the block leaves text before it; that leading block runs from x
    // 72 to the range's old left edge.
    if (row.range == 1) {
      EXPECT_NEAR(PageAt(0).GetTextBlock(0).GetWidth(), left - 72.0f, 0.01);
    }
    split->Revert(document_.get());
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), (std::vector<std::string>{"abc def ghi"}));
    caret_->Detach();
  }
}

// Asks both checks about the same selections. Splitting needs both ends in one block and less than
// all of it selected; merging needs at least two touched blocks of one page. A selection that ends
// at the very start of a block does not touch that block: from inside "ef" to the start of page 1
// the touched blocks are "ef" and "gh", so merging is possible although the end lies on another
// page.
TEST_F(CaretBlockEditsTest, TheCommandChecksAnswerAsTheSelectionLies) {
  Open({{{72, 700, {"ab cd"}}, {72, 600, {"ef"}}, {72, 500, {"gh"}}}, Block({"ij"})});
  struct Row {
    const char* name;
    TextIndices anchor, position;
    bool split, merge;
  };
  const std::vector<Row> rows = {
      {"nothing selected", {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, false, false},
      {"inside one block", {0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 0, 1}, true, false},
      {"the whole block", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0}, false, false},
      {"two blocks", {0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 1}, false, true},
      {"across pages", {0, 2, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1}, false, false},
      {"ending at the next page's start", {0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0}, false, true},
      {"ending at the next block's start touches one block", {0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Select(row.anchor, row.position);
    EXPECT_EQ(caret_->CanSplitTextBlock(), row.split);
    EXPECT_EQ(caret_->CanMergeTextBlocks(), row.merge);
    // The same selection made backwards.
    Select(row.position, row.anchor);
    EXPECT_EQ(caret_->CanSplitTextBlock(), row.split);
    EXPECT_EQ(caret_->CanMergeTextBlocks(), row.merge);
  }
  caret_->Detach();
  EXPECT_FALSE(caret_->CanSplitTextBlock()) << "an unbound thread";
  EXPECT_FALSE(caret_->CanMergeTextBlocks());
}

TEST_F(CaretBlockEditsTest, TheCommandsPushOneStepThatUndoesToTheBytes) {
  struct Row {
    const char* name;
    TextIndices anchor, position;
    std::function<void(CCaret&)> command;
    std::vector<std::string> shapes;
    std::string selected;
  };
  const auto split = [](CCaret& caret) { caret.SplitTextBlock(); };
  const auto merge = [](CCaret& caret) { caret.MergeTextBlocks(); };
  // Shapes() puts ' ' between words, so a merged block with the words "abc", " " and "def" shows
  // three spaces in a row. In "ghi jk" the gap is only a word boundary with no space symbol, so
  // the selected text reads "ghijk".
  const std::vector<Row> rows = {
      {"split inside a line",
       {0, 0, 0, 1, 0, 0},
       {0, 0, 0, 1, 1, 0},
       split,
       {"abc ", "def", " ghi", "jk", "lm"},
       "def"},
      {"merge of the blocks the selection touches",
       {0, 0, 0, 2, 0, 1},
       {0, 1, 0, 0, 0, 1},
       merge,
       // The stand-in merged block makes a word of every phrase, the spaces' included.
       {"abc   def   ghi jk", "lm"},
       "abc def ghijk"},
      {"merge to the page's end", {0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0}, merge, {"abc def ghi", "jk lm"}, "jklm"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open({{{72, 700, {"abc def ghi"}}, {72, 600, {"jk"}}, {72, 500, {"lm"}}}, Block({"no"})});
    const std::vector<std::string> shapes = TextEditTest::Shapes(PageAt(0));
    const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
    Select(row.anchor, row.position);
    const int steps = Steps();
    row.command(*caret_);
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), row.shapes);
    // One step, however many actions the command is made of; with none or several, the single undo
    // below could not take back the command, so the test stops here.
    ASSERT_EQ(Steps(), steps + 1);
    std::wstring text;
    caret_->GetSelectedCharacters(text);
    EXPECT_EQ(Common::WideToUtf8(text), row.selected) << "the new block is selected";
    document_->GetActionHistory().Undo(document_.get());
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), shapes);
    EXPECT_EQ(TextEditTest::ContentBytes(*document_, 0), bytes);
    // Undo gives back the selection as well as the text, though the command had selected the new
    // block.
    EXPECT_EQ(caret_->GetAnchor().GetIndices(), row.anchor);
    EXPECT_EQ(caret_->GetPosition().GetIndices(), row.position);
    document_->GetActionHistory().Redo(document_.get());
    EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), row.shapes) << "redo";
    caret_->Detach();
  }
}

// Uses no fixture, since its Open() loads with services under which a merge succeeds. The command
// has to take back the steps it applied before the failure and then let the exception through:
// blocks, bytes, history and selection are compared with their state before it.
TEST(CaretBlockEditsFailureTest, AMergeThatFailsChangesNothingAndPushesNothing) {
  KeloTest::ScratchFolder folder;
  TextTest::WritePdf(folder / "text.pdf", {{{72, 700, {"ab cd"}}, {72, 600, {"ef"}}}});
  // Pages without a merged-block builder: the merge step fails after the caret steps are applied.
  KeloTest::OpenDocument document(TextTest::Services());
  ASSERT_TRUE(document.Load(folder / "text.pdf"));
  auto& caret = dynamic_cast<CCaret&>(document.GetCaret());
  caret.BindPageContainer();
  const PageContainer& pages = caret.GetPageContainer();
  Page& page = *pages.GetTextPage(0);
  const std::vector<std::string> shapes = TextEditTest::Shapes(page);
  const std::string bytes = TextEditTest::ContentBytes(document, 0);
  const TextPosition anchor(&pages, {0, 0, 0, 0, 0, 1}), position(&pages, {0, 1, 0, 0, 0, 1});
  caret.SetAnchor(anchor);
  caret.SetPosition(position);
  // The command is available for this selection, so the exception comes from the merge itself.
  ASSERT_TRUE(caret.CanMergeTextBlocks());
  EXPECT_THROW(caret.MergeTextBlocks(), std::logic_error);
  EXPECT_EQ(TextEditTest::Shapes(page), shapes);
  EXPECT_EQ(TextEditTest::ContentBytes(document, 0), bytes);
  // GetLast() is -1 while the history is empty, as it is in a newly loaded document.
  EXPECT_EQ(document.GetActionHistory().GetLast(), -1) << "nothing pushed";
  EXPECT_EQ(caret.GetAnchor(), anchor);
  EXPECT_EQ(caret.GetPosition(), position);
  caret.Detach();
}

// Exercises the two operations directly, without the commands. Isolating "cd " in "ab cd ef" cuts
// at both ends and moves s and e to the starts of blocks 1 and 2; removing from s to a position on
// page 1 then takes "cd ", "ef" and "gh" and leaves "ij".
TEST_F(CaretBlockEditsTest, IsolatingARangeAndRemovingTheBlocksBetween) {
  Open({{{72, 700, {"ab cd ef"}}, {72, 600, {"gh"}}}, Block({"ij"})});
  const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
  TextPosition s = At({0, 0, 0, 1, 0, 0}), e = At({0, 0, 0, 2, 0, 0});
  std::unique_ptr<MultipleAction> isolated = caret_->IsolateRange(s, e);
  EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), (std::vector<std::string>{"ab ", "cd ", "ef", "gh"}));
  EXPECT_EQ(s.GetIndices(), (TextIndices{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(e.GetIndices(), (TextIndices{0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(caret_->GetBoundContainer(), &caret_->GetPageContainer()) << "the binding it found";

  // To a later page: only the blocks of start's page go.
  std::unique_ptr<MultipleAction> removed = caret_->RemoveTextBlocksBetween(s, At({1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), (std::vector<std::string>{"ab "}));
  EXPECT_EQ(TextEditTest::Shapes(PageAt(1)), (std::vector<std::string>{"ij"}));
  // Reverted in the opposite order to the edits: undoing the isolation joins blocks that must
  // first be back on the page.
  removed->Revert(document_.get());
  EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), (std::vector<std::string>{"ab ", "cd ", "ef", "gh"}));
  isolated->Revert(document_.get());
  EXPECT_EQ(TextEditTest::Shapes(PageAt(0)), (std::vector<std::string>{"ab cd ef", "gh"}));
}

}  // namespace
}  // namespace caret_block_edits_test
}  // namespace Core

namespace Core {
namespace caret_block_edits_test {
namespace {

// Real text blocks (one per line, as the text builder makes them of this file) on a reportlab
// page whose generator keeps each paragraph's lines and boxes.
class CaretBlockEditsOracleTest : public ::testing::Test {
 protected:
  // Each test gets its own PDF and a JSON record of the geometry the generator used, so expected
  // widths and positions come from outside the code under test. A fatal failure here, or in the
  // Open() it calls, keeps the test body from running.
  void SetUp() override {
    const auto made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("core/text/tests/make_blocks_fixture.py").string(), folder_.Path().string()});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    std::ifstream in(folder_ / "blocks.json");
    fixture_ = nlohmann::json::parse(in);
    Open(folder_ / "blocks.pdf");
  }
  // Also loads the files saved along the way, which must read back as the same four one-line
  // blocks. The old caret is detached first, because the assignment to document_ destroys its
  // document; positions taken from that document must not be used afterwards.
  void Open(const fs::path& file) {
    if (caret_) caret_->Detach();
    document_ = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    ASSERT_TRUE(document_->Load(file));
    caret_ = &dynamic_cast<CCaret&>(document_->GetCaret());
    caret_->BindPageContainer();
    ASSERT_EQ(Texts(), (std::vector<std::string>{"The first paragraph starts here", "and runs on to a second line",
                                                 "A second paragraph follows it", "with two lines of its own"}));
  }
  void TearDown() override {
    if (caret_) caret_->Detach();
  }
  Page& FirstPage() const { return *caret_->GetPageContainer().GetTextPage(0); }
  TextPosition At(TextIndices indices) const { return TextPosition(&caret_->GetPageContainer(), indices); }
  // Gives the blocks' texts in page order without the spaces at their ends, so a comparison tells
  // which words went where but not which side of a cut kept the space.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    Page& page = FirstPage();
    Page::ContentLock hold(page);
    for (int i = 0; i < page.GetTextBlockCount(); ++i) {
      std::string text = Common::WideToUtf8(page.GetTextBlock(i).GetText());
      while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
      // A cut before a word leaves its space with the text after it.
      while (!text.empty() && text.front() == ' ') text.erase(text.begin());
      texts.push_back(text);
    }
    return texts;
  }
  // The first position of the word on the page.
  TextPosition Before(const std::string& word) const {
    // Tries each position in turn and reads on from it until it has as many symbols as are wanted,
    // so a match may begin inside a word or span several words. A miss fails the test and gives a
    // default position.
    const std::wstring wanted = Common::Utf8ToWide(word);
    for (TextPosition at = caret_->GetPageContainer().Begin(); !at.IsEnd(); at.NextSymbol()) {
      std::wstring here;
      for (TextPosition walk = at; here.size() < wanted.size() && !walk.IsEnd(); walk.NextSymbol())
        here += static_cast<wchar_t>(walk.GetSymbol()->GetUnicode());
      if (here == wanted) return at;
    }
    ADD_FAILURE() << "no " << word;
    return {};
  }
  fs::path Save(const std::string& name) {
    const fs::path target = folder_ / (name + ".pdf");
    SaveContext context;
    EXPECT_EQ(document_->SaveTo(target, false, context), Document::kSaved) << document_->GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(target));
    return target;
  }
  // The words pdftotext reads, one space between each.
  static std::string Words(const fs::path& file) {
    const auto text = KeloTest::RunTool("pdftotext", {file.string(), "-"});
    EXPECT_TRUE(text.Succeeded()) << text;
    std::string words;
    // Line ends and form feeds count as spaces, and a run of them as one; leading and trailing
    // ones are dropped. Moving lines into other blocks can change the breaks pdftotext writes, but
    // must not change this string.
    for (const char c : text.output) {
      const bool space = c == ' ' || c == '\n' || c == '\f';
      if (space && (words.empty() || words.back() == ' ')) continue;
      words += space ? ' ' : c;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
  }
  // The page's decoded content stream as qpdf reads it, with the font resources' names (which
  // each save gives anew) left out.
  static std::string StoredContent(const fs::path& file) {
    // The page listing names the objects that hold page content; the first one listed is fetched
    // and decoded. Without a match the result is empty.
    const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", file.string()});
    std::smatch found;
    static const std::regex content(R"(content:\s+(\d+) 0 R)");
    if (!std::regex_search(pages.output, found, content)) return {};
    const std::string data =
        KeloTest::RunTool("qpdf", {"--show-object=" + found[1].str(), "--filtered-stream-data", file.string()}).output;
    // The space is part of the match and is put back, so "/F12 11 Tf" and "/F3 11 Tf" both become
    // "/F 11 Tf" and compare equal.
    static const std::regex font(R"(/F\d+ )");
    return std::regex_replace(data, font, "/F ");
  }
  // An edit, one undo that gives the content bytes back (saved, as qpdf reads them), and the edit
  // again, saved: its text as pdftotext reads it is the file's.
  void EditUndoAndSave(const std::function<void()>& edit, const std::function<void()>& check, const std::string& name) {
    const std::string words = Words(folder_ / "blocks.pdf");
    // The content as our writer stores it, from a save of the page as read.
    FirstPage().SetModified(true);
    const fs::path reference = Save(name + "-reference");
    // The edit starts from this saved file and not from the generated one, so the streams compared
    // after the undo both come from the same writer.
    Open(reference);
    const std::string stored = StoredContent(reference);
    const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
    const int steps = document_->GetActionHistory().GetLast();
    edit();
    check();
    ASSERT_EQ(document_->GetActionHistory().GetLast(), steps + 1) << "one step";
    document_->GetActionHistory().Undo(document_.get());
    EXPECT_EQ(TextEditTest::ContentBytes(*document_, 0), bytes);
    // Marked as it was for the reference, so the restored content goes through the writer too and
    // the two streams can be compared.
    FirstPage().SetModified(true);
    const fs::path undone = Save(name + "-undone");
    EXPECT_EQ(StoredContent(undone), stored);
    // The second run works on the file saved after the undo, in a new document with a new caret,
    // so the edit and the check must look up their positions anew at each call.
    Open(undone);
    edit();
    check();
    EXPECT_EQ(Words(Save(name)), words);
  }

  KeloTest::ScratchFolder folder_;
  nlohmann::json fixture_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

// Merges the two one-line blocks of the first paragraph with a selection that only reaches into
// both: whole blocks are merged, not just the selected part.
TEST_F(CaretBlockEditsOracleTest, AMergeJoinsTheLinesOfAParagraph) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const auto& paragraph = fixture_["paragraphs"][0];
  EditUndoAndSave(
      [&] {
        // From inside the first line to inside the second: both lines' blocks.
        caret_->SetAnchor(Before("first"));
        caret_->SetPosition(Before("runs"));
        ASSERT_TRUE(caret_->CanMergeTextBlocks());
        caret_->MergeTextBlocks();
      },
      [&] {
        const std::vector<std::string> texts = Texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], paragraph["lines"][0]["text"].get<std::string>() + " " +
                                paragraph["lines"][1]["text"].get<std::string>());
        // The merged block starts where the paragraph does and is as wide as its box.
        Page::ContentLock hold(FirstPage());
        const TextBlock& merged = FirstPage().GetTextBlock(0);
        // Entries 0, 2 and 3 of the box are its left, right and top, so the expected width is
        // entry 2 less entry 0.
        EXPECT_NEAR(merged.GetOrigin().x, paragraph["box"][0].get<float>(), 0.01);
        EXPECT_NEAR(merged.GetWidth(), paragraph["box"][2].get<float>() - paragraph["box"][0].get<float>(), 0.01);
        EXPECT_NEAR(merged.GetPhrasesBound().top, paragraph["box"][3].get<float>(), 1.0);
      },
      "merged");
}

// Cuts "second" out of "A second paragraph follows it". That line's block becomes three, so the
// page goes from four blocks to six, and the first two pieces are held against the generator's own
// measures.
TEST_F(CaretBlockEditsOracleTest, AWordCutOutOfALineBecomesABlockAsWideAsIt) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const auto& line = fixture_["paragraphs"][1]["lines"][0];
  const auto& word = fixture_["words"][1];
  ASSERT_EQ(word["text"].get<std::string>(), "second");
  EditUndoAndSave(
      [&] {
        // Both words are needed to find the place, as "second" alone occurs earlier, in "a second
        // line" of the first paragraph.
        const TextPosition start = Before("second paragraph");
        caret_->SetAnchor(start);
        // Six symbols are the letters of "second"; the space after them stays outside and goes to
        // the next block.
        caret_->SetPosition(start.Advanced(6));
        ASSERT_TRUE(caret_->CanSplitTextBlock());
        caret_->SplitTextBlock();
      },
      [&] {
        EXPECT_EQ(Texts(),
                  (std::vector<std::string>{"The first paragraph starts here", "and runs on to a second line", "A",
                                            "second", "paragraph follows it", "with two lines of its own"}));
        Page::ContentLock hold(FirstPage());
        const TextBlock& cut = FirstPage().GetTextBlock(3);
        EXPECT_NEAR(cut.GetWidth(), word["width"].get<float>(), 0.01) << "as wide as the selected text";
        // The word's x is the line's x plus the width of the text before it, space included, which
        // is also the width left to block 2 once the word is gone.
        EXPECT_NEAR(cut.GetOrigin().x, line["x"].get<float>() + word["before"].get<float>(), 0.01);
        EXPECT_NEAR(FirstPage().GetTextBlock(2).GetWidth(), word["before"].get<float>(), 0.01);
      },
      "cut");
}

// Builds a block of two paragraphs by a merge and a typed return, then cuts it where the second
// begins. The position is already a paragraph start, so the cut has nothing to break and sets no
// indent.
TEST_F(CaretBlockEditsOracleTest, ACutAtAParagraphStartMovesThatParagraph) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  // The merged first paragraph broken before "and" by a typed return: two paragraphs in one block.
  caret_->SetAnchor(Before("first"));
  caret_->SetPosition(Before("runs"));
  caret_->MergeTextBlocks();
  // Anchor and position coincide, so the return breaks the paragraph without replacing any text.
  caret_->SetAnchor(Before("and"));
  caret_->SetPosition(Before("and"));
  caret_->TypeCharacter(13);
  // Measured between the return and the cut, and copied out under the lock; the moved block's top
  // must be exactly here.
  const Math::Rectangle box = [&] {
    const TextPosition at = Before("and");
    Page::ContentLock hold(*at.GetPage());
    EXPECT_TRUE(at.IsParagraphStart());
    return at.GetSymbol()->GetRect();
  }();
  // Taken after the merge and the return, so the revert below is held against the cut alone.
  const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
  TextPosition p = Before("and");
  std::unique_ptr<FIFOMultipleAction> cut = caret_->SplitBlockAt(p);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The first paragraph starts here", "and runs on to a second line",
                                               "A second paragraph follows it", "with two lines of its own"}));
  {
    Page::ContentLock hold(FirstPage());
    const TextBlock& moved = FirstPage().GetTextBlock(1);
    EXPECT_EQ(moved.GetOrigin().y, box.top);
    EXPECT_EQ(moved.GetParagraph(0).GetIndents().firstLineIndent, 0.0f) << "no indent change";
  }
  cut->Revert(document_.get());
  EXPECT_EQ(TextEditTest::ContentBytes(*document_, 0), bytes);
  // Applied again after the revert, so the file saved next holds the cut and its words are read in
  // that state.
  cut->Apply(document_.get());
  EXPECT_EQ(Words(Save("paragraph")), Words(folder_ / "blocks.pdf"));
}

}  // namespace
}  // namespace caret_block_edits_test
}  // namespace Core
