// The caret over documents whose blocks the test lays down (text_fixture.h): its binding to the
// calling thread, the selection commands and the flags they leave in the page text, reverse
// mode, the caret line, the document's page-list changes, and render workers drawing while the
// test thread walks and selects.

#include "core/text/caret.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/text_conversion.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/text/page_container.h"
#include "core/text/tests/text_fixture.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace caret_test {
namespace {

// Page 0: block 0 "alpha beta" / "gamma", block 1 "delta"; page 1 without text; page 2
// "epsilon zeta".
const std::vector<TextTest::PageSpec> kPages = {
    {{72, 700, {"alpha beta", "gamma"}}, {72, 500, {"delta"}}},
    {},
    {{72, 700, {"epsilon zeta"}}},
};
// At a width of 60 one paragraph breaks into "one two" / "three four" / "five six".
const std::vector<TextTest::PageSpec> kLines = {{{72, 700, {"one two three four five six"}}}};

// Each test opens its own document and works on that document's caret. The gtest runner calls
// SetUp, the test body and TearDown on one thread, so a binding made in a body is still there when
// TearDown detaches.
class CaretTest : public ::testing::Test {
 protected:
  // Writes the pages to text.pdf in the scratch folder and loads them into a new document,
  // replacing any document from an earlier call. The width goes to the services: at 1000 the lines
  // stay as laid down, at 60 a paragraph wraps. At(), Flagged() and Place() all go through caret_,
  // so they need Open first.
  void Open(const std::vector<TextTest::PageSpec>& pages, float width = 1000) {
    TextTest::WritePdf(folder_ / "text.pdf", pages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextTest::Services(width));
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    caret_ = dynamic_cast<CCaret*>(&document_->GetCaret());
    ASSERT_NE(caret_, nullptr) << "the engine's services make the caret";
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the caret still has its document and
    // pages when it clears the highlight.
    if (caret_) caret_->Detach();
  }
  // Builds the position on the caret's own container, the one IsUsableWith accepts once a thread
  // is bound.
  TextPosition At(TextIndices indices) const { return TextPosition(&caret_->GetPageContainer(), indices); }
  // The characters whose selected flag is set, in text order.
  std::string Flagged() const {
    std::string text;
    for (TextPosition at = caret_->GetPageContainer().Begin(); !at.IsEnd(); at.NextSymbol()) {
      // Narrowing to char is enough because the test pages hold plain ASCII. The space after a
      // word is a symbol as well and shows up when flagged, as in "alpha ".
      if (at.GetSymbol()->GetFlag()) text += static_cast<char>(at.GetSymbol()->GetUnicode());
    }
    return text;
  }
  void Place(TextIndices anchor, TextIndices position) {
    caret_->SetAnchor(At(anchor));
    caret_->SetPosition(At(position));
  }

  // Declared first and so destroyed last: the document goes before the folder holding the file it
  // was loaded from.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  // Borrowed from document_ and not owned; it has to be taken again whenever Open replaces the
  // document.
  CCaret* caret_ = nullptr;
};

// Gives a position as text, so a failed comparison prints its indices. The container is left out:
// two positions with equal indices look the same even if they belong to different containers.
std::string Show(const TextPosition& at) {
  const TextIndices i = at.GetIndices();
  return "{" + std::to_string(i.page) + "," + std::to_string(i.block) + "," + std::to_string(i.paragraph) + "," +
         std::to_string(i.word) + "," + std::to_string(i.part) + "," + std::to_string(i.symbol) + "}";
}

TEST_F(CaretTest, TheBindingBelongsToTheCallingThreadAndGoesWithIt) {
  Open(kPages);
  // The ends are set before any binding, so the false answers that follow come from the missing
  // binding and not from an empty range.
  Place({0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0});
  Math::Point top, bottom;
  // An unbound thread answers false whatever the fields hold.
  EXPECT_EQ(caret_->GetBoundContainer(), nullptr);
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_FALSE(caret_->HasPosition());
  EXPECT_FALSE(caret_->GetCaretLine(top, bottom));
  EXPECT_FALSE(caret_->IsSelectionOnOnePage());
  // An unbound thread may still use the container; once bound, it is refused any container other
  // than the caret's, even one made over the same document.
  EXPECT_TRUE(caret_->IsUsableWith(caret_->GetPageContainer()));

  EXPECT_TRUE(caret_->BindPageContainer());
  EXPECT_FALSE(caret_->BindPageContainer()) << "bound already";
  EXPECT_TRUE(caret_->HasSelection());
  EXPECT_TRUE(caret_->HasPosition());
  EXPECT_TRUE(caret_->IsSelectionOnOnePage());
  EXPECT_TRUE(caret_->IsUsableWith(caret_->GetPageContainer()));
  PageContainer other(*document_);
  EXPECT_FALSE(caret_->IsUsableWith(other));

  // A thread that ends without Detach leaves nothing for the next one.
  std::thread([this] { EXPECT_TRUE(caret_->BindPageContainer()); }).join();
  // Starts after the previous thread was joined. Binding succeeds here although the test thread is
  // bound all along, which shows that the binding is kept per thread; the Detach inside ends only
  // this thread's own.
  std::thread([this] {
    EXPECT_EQ(caret_->GetBoundContainer(), nullptr);
    EXPECT_FALSE(caret_->HasSelection());
    EXPECT_TRUE(caret_->BindPageContainer());
    caret_->Detach();
    EXPECT_EQ(caret_->GetBoundContainer(), nullptr);
  }).join();
  EXPECT_EQ(caret_->GetBoundContainer(), &caret_->GetPageContainer()) << "this thread keeps its own";

  caret_->ShowSelection();
  // The range ends before the symbol its position stands on. It runs from the "a" of "alpha" to
  // the "b" of "beta", so the space between is flagged and the "b" is not.
  EXPECT_EQ(Flagged(), "alpha ");
  caret_->Detach();
  EXPECT_EQ(caret_->GetBoundContainer(), nullptr);
  EXPECT_EQ(Flagged(), "") << "Detach clears the highlight";
  EXPECT_TRUE(caret_->HasText());
  EXPECT_NE(caret_->GetBoundContainer(), nullptr) << "HasText binds";
}

TEST_F(CaretTest, ADocumentWithoutTextHasNoText) {
  Open({{}, {}});
  EXPECT_FALSE(caret_->HasText());
  EXPECT_NE(caret_->GetBoundContainer(), nullptr) << "HasText binds";
  caret_->SelectPages(0, 1);
  // The thread is bound by now, so false here means the range is empty.
  EXPECT_FALSE(caret_->HasSelection());
}

TEST_F(CaretTest, ConstructionAndTypingAttributes) {
  Open(kPages);
  const PageContainer& pages = caret_->GetPageContainer();
  // A second caret over the same document, built directly, so its starting state is untouched by
  // what the fixture's caret has done.
  CCaret fresh(*document_);
  EXPECT_EQ(Show(fresh.GetSearchCursor()), Show(pages.End()));
  EXPECT_EQ(Show(fresh.GetSearchOrigin()), Show(pages.End()));
  EXPECT_FALSE(fresh.GetAnchor().IsSet());
  EXPECT_FALSE(fresh.IsReverseMode());
  EXPECT_FALSE(fresh.IsExtendingSelection());
  const FontAttributes& typing = fresh.GetTypingAttributes();
  EXPECT_EQ(typing.family.name, "Times New Roman");
  EXPECT_EQ(typing.family.programKind, 1);
  EXPECT_EQ(typing.style, 0);
  EXPECT_EQ(typing.size, 14.0f);
  EXPECT_EQ(typing.GetColor(), 0xFF000000u);

  // The anchor takes the attributes of the text it stands in.
  fresh.SetAnchor(At({0, 0, 0, 1, 0, 2}));
  // The size moves from the initial 14 to the 10 of the page's text, taken from inside "beta".
  EXPECT_FLOAT_EQ(fresh.GetTypingAttributes().size, 10.0f);
  FontAttributes bigger;
  bigger.size = 20.0f;
  fresh.MergeTypingAttributes(bigger);
  EXPECT_FLOAT_EQ(fresh.GetTypingAttributes().size, 20.0f);
}

// Runs each command from a given anchor and position, then checks the resulting ends, the flagged
// characters and the search cursor.
TEST_F(CaretTest, SelectionCommandsSetTheRangeAndItsFlags) {
  Open(kPages);
  enum Command { kWord, kAll, kPages00, kPages11, kPages02, kShow };
  // Indices read page, block, paragraph, word, part, symbol. {0,0,0,1,1,0} is page 0, block 0,
  // first paragraph, word 1 ("beta"), part 1: the space after the word. A range ending there flags
  // "beta" without the space.
  struct Case {
    const char* name;
    TextIndices anchor, position;
    Command command;
    TextIndices expectedAnchor, expectedPosition;
    const char* flagged;
  };
  // SelectAll depends on where the ends stand: both in block 0 give that block's "alpha beta
  // gamma", ends in two blocks of page 0 add "delta", and page 2 stays out either way. Selecting
  // the empty page 1 puts both ends on the next text, the start of page 2, so nothing is flagged.
  const Case cases[] = {
      {"a word from its start",
       {0, 0, 0, 1, 0, 0},
       {0, 0, 0, 1, 0, 0},
       kWord,
       {0, 0, 0, 1, 0, 0},
       {0, 0, 0, 1, 1, 0},
       "beta"},
      {"a word from inside it",
       {0, 0, 0, 1, 0, 2},
       {0, 0, 0, 1, 0, 2},
       kWord,
       {0, 0, 0, 1, 0, 0},
       {0, 0, 0, 1, 1, 0},
       "beta"},
      {"a word at the start of a page",
       {2, 0, 0, 0, 0, 0},
       {2, 0, 0, 0, 0, 0},
       kWord,
       {2, 0, 0, 0, 0, 0},
       {2, 0, 0, 0, 1, 0},
       "epsilon"},
      {"all, the ends given backwards across blocks",
       {0, 1, 0, 0, 0, 2},
       {0, 0, 0, 1, 0, 1},
       kAll,
       {0, 0, 0, 0, 0, 0},
       {0, 1, 0, 0, 1, 0},
       "alpha beta gamma delta"},
      {"all within one block",
       {0, 0, 0, 1, 0, 1},
       {0, 0, 0, 1, 0, 3},
       kAll,
       {0, 0, 0, 0, 0, 0},
       {0, 0, 1, 0, 1, 0},
       "alpha beta gamma"},
      {"one page: its last symbol is the end",
       {2, 0, 0, 0, 0, 0},
       {2, 0, 0, 0, 0, 0},
       kPages00,
       {0, 0, 0, 0, 0, 0},
       {0, 1, 0, 0, 1, 0},
       "alpha beta gamma delta"},
      {"a page without text selects nothing",
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0},
       kPages11,
       {2, 0, 0, 0, 0, 0},
       {2, 0, 0, 0, 0, 0},
       ""},
      {"pages across one without text",
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0},
       kPages02,
       {0, 0, 0, 0, 0, 0},
       {2, 0, 0, 1, 1, 0},
       "alpha beta gamma delta epsilon zeta"},
      {"a range shown as it is",
       {2, 0, 0, 0, 0, 3},
       {0, 0, 1, 0, 0, 2},
       kShow,
       {2, 0, 0, 0, 0, 3},
       {0, 0, 1, 0, 0, 2},
       "mma delta eps"},
  };
  ASSERT_TRUE(caret_->BindPageContainer());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the flags of the case before, which Flagged() would otherwise count as part of this
    // one.
    caret_->CollapseSelection();
    Place(c.anchor, c.position);
    switch (c.command) {
      case kWord: caret_->SelectWord(); break;
      case kAll: caret_->SelectAll(); break;
      case kPages00: caret_->SelectPages(0, 0); break;
      case kPages11: caret_->SelectPages(1, 1); break;
      case kPages02: caret_->SelectPages(0, 2); break;
      case kShow: caret_->ShowSelection(); break;
    }
    EXPECT_EQ(Show(caret_->GetAnchor()), Show(At(c.expectedAnchor)));
    EXPECT_EQ(Show(caret_->GetPosition()), Show(At(c.expectedPosition)));
    EXPECT_EQ(Flagged(), c.flagged);
    EXPECT_EQ(caret_->HasSelection(), std::string(c.flagged) != "");
    // ShowSelection is left out because it only displays a range already set; the other commands
    // choose a new range and leave the search cursor at its position.
    if (c.command != kShow) {
      EXPECT_EQ(Show(caret_->GetSearchCursor()), Show(caret_->GetPosition()));
    }
    // The range's ends, smaller first.
    const auto [start, end] = caret_->GetSelectionRange();
    // The shown range is the telling case: its anchor on page 2 lies after its position on page 0,
    // and the pair still comes back ordered. Equal ends, as for the empty page, pass too.
    EXPECT_FALSE(end < start);
  }
  caret_->CollapseSelection();
  EXPECT_EQ(Flagged(), "");
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_EQ(caret_->GetAnchor(), caret_->GetPosition());
}

TEST_F(CaretTest, SelectingAWordAcrossLineWraps) {
  Open(kLines, 60);
  // Line starts are word indices: "one", "three" and "five" begin the lines. The cases below rest
  // on exactly this wrapping, so the test stops if it differs.
  ASSERT_EQ(At({0, 0, 0, 0, 0, 0}).GetParagraph()->GetLineStarts(), (std::vector<std::int32_t>{0, 2, 4}));
  struct Case {
    const char* name;
    TextIndices at;
    const char* flagged;
  };
  // A word at a wrap is joined with its neighbour across the break: "three" (word 2) starts the
  // second line and takes "two", "four" (word 3) ends it and takes "five". "one" has no line above
  // and "six" no line below, so each stands alone.
  const Case cases[] = {
      {"a word that neither begins nor ends a wrapped line", {0, 0, 0, 0, 0, 1}, "one"},
      {"the first word of a wrapped line takes the last of the line above", {0, 0, 0, 2, 0, 2}, "two three"},
      {"the last word of a wrapped line takes the first of the next", {0, 0, 0, 3, 0, 1}, "four five"},
      {"the first word of the last line", {0, 0, 0, 4, 0, 1}, "four five"},
      {"the block's last word", {0, 0, 0, 5, 0, 1}, "six"},
  };
  ASSERT_TRUE(caret_->BindPageContainer());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    caret_->CollapseSelection();
    // Both ends stand at one spot inside the word, so whatever gets flagged comes from the command
    // alone.
    Place(c.at, c.at);
    caret_->SelectWordAcrossLines();
    EXPECT_EQ(Flagged(), c.flagged);
  }
}

TEST_F(CaretTest, ReverseModeAnswersWithTheReversePositions) {
  Open(kPages);
  ASSERT_TRUE(caret_->BindPageContainer());
  const PageContainer& pages = caret_->GetPageContainer();
  Place({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
  caret_->SetReverseMode();
  EXPECT_FALSE(caret_->HasSelection()) << "the reverse positions are both unset";
  caret_->SetReverseAnchor(At({0, 0, 0, 1, 0, 0}));
  // In reverse mode SetPosition moves the reverse position, which together with the reverse anchor
  // makes the range "beta".
  caret_->SetPosition(At({0, 0, 0, 1, 1, 0}));
  EXPECT_TRUE(caret_->HasSelection());
  EXPECT_TRUE(caret_->HasPosition());
  caret_->ShowSelection();
  EXPECT_EQ(Flagged(), "beta");
  Math::Point top, bottom;
  ASSERT_TRUE(caret_->GetCaretLine(top, bottom));
  const TextPosition at = At({0, 0, 0, 1, 1, 0});
  // The line stands at the left edge of the symbol the position is on, here the space after
  // "beta", converted from block to page coordinates.
  EXPECT_EQ(top.x, at.GetTextBlock()->ToPage(at.GetSymbol()->GetRect().GetTopLeft()).x);
  caret_->SetPosition(pages.Begin());
  EXPECT_FALSE(caret_->HasPosition()) << "reverse mode: at Begin there is nothing before";
  caret_->SetPosition(At({0, 0, 0, 1, 1, 0}));
  caret_->CollapseSelection();
  EXPECT_EQ(Flagged(), "");

  // Restoring comes before leaving the mode, so the forward position takes over the reverse one,
  // as the next check shows.
  caret_->RestoreFromReverse();
  caret_->ClearReverseMode();
  EXPECT_EQ(Show(caret_->GetPosition()), "{0,0,0,1,1,0}");
  EXPECT_EQ(caret_->GetCurrentPageIndex(), 0);
  caret_->SetPosition(pages.End());
  EXPECT_FALSE(caret_->HasPosition()) << "forward mode: End is no position";
  // End is no position, yet it still reports a current page: the last one, index 2.
  EXPECT_EQ(caret_->GetCurrentPageIndex(), 2);
}

TEST_F(CaretTest, TheCaretLineIsTheLeftEdgeOfTheSymbolInPageSpace) {
  Open(kPages);
  ASSERT_TRUE(caret_->BindPageContainer());
  const TextPosition at = At({0, 1, 0, 0, 0, 2});
  caret_->SetPosition(at);
  Math::Point top, bottom;
  ASSERT_TRUE(caret_->GetCaretLine(top, bottom));
  const Math::Rectangle box = at.GetSymbol()->GetRect();
  EXPECT_FLOAT_EQ(top.x, box.left);
  EXPECT_FLOAT_EQ(bottom.x, box.left);
  EXPECT_FLOAT_EQ(top.y, box.top);
  EXPECT_FLOAT_EQ(bottom.y, box.bottom);
  // Page space has y growing upwards, so the top of the line has the larger y.
  EXPECT_GT(top.y, bottom.y);
  EXPECT_TRUE(caret_->IsPointSelected(0, top) == false);
  caret_->SetPosition(caret_->GetPageContainer().End());
  EXPECT_FALSE(caret_->GetCaretLine(top, bottom)) << "End has no symbol";
}

TEST_F(CaretTest, PageInsertAndDeleteCollapseTheSelection) {
  Open(kPages);
  ASSERT_TRUE(caret_->BindPageContainer());
  caret_->SelectPages(0, 2);
  ASSERT_TRUE(caret_->HasSelection());
  // The page taken out lies inside the selected range 0 to 2. It is kept detached, and its
  // ownership passes back to the document on InsertPage.
  DetachedPage removed = document_->DeletePage(1);
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_EQ(Flagged(), "");
  caret_->SelectPages(0, 0);
  // Makes sure there is a highlight to lose before the insertion is tested.
  ASSERT_EQ(Flagged(), "alpha beta gamma delta");
  document_->InsertPage(std::move(removed), 0);
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_EQ(Flagged(), "");
  caret_->SelectPages(0, 0);
  document_->MovePage(0, 2);
  EXPECT_EQ(Flagged(), "");
  EXPECT_FALSE(caret_->HasSelection());
}

// Loading into the document again collapses the selection first: the positions of the pages
// replaced name nothing to select in the new ones.
TEST_F(CaretTest, LoadingAgainCollapsesTheSelectionBeforeShowingIt) {
  Open(kPages);
  ASSERT_TRUE(caret_->BindPageContainer());
  caret_->SelectPages(0, 0);
  ASSERT_EQ(Flagged(), "alpha beta gamma delta");
  ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
  // The caret is used on without being fetched again: it belongs to the document object and
  // outlives the pages that Load replaces.
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_EQ(Flagged(), "");
}

// Render workers draw every page again and again while this thread walks the text and moves a
// selection over it: the flags are written under the page's content lock, the bindings and the
// quick-find flags are per thread or atomic (ThreadSanitizer watches the tsan build run this).
TEST_F(CaretTest, RenderWorkersDrawWhileThisThreadWalksAndSelects) {
  Open(kPages);
  ASSERT_TRUE(caret_->BindPageContainer());
  Graphics::BitmapRenderTarget screen{
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 48), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f),
      Graphics::RuntimeMode::Software};
  auto& renderer = dynamic_cast<PageRenderer&>(*document_->GetPageRenderer());
  const PageContainer& pages = caret_->GetPageContainer();
  std::int64_t walked = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < document_->GetPageCount(); ++i) {
      auto& page = static_cast<Page&>(*document_->GetPage(i));
      // The second argument runs from 10 to 29 over the rounds, so no two rounds ask for the same
      // drawing of a page.
      page.RequestRender(screen, 10.0f + static_cast<float>(round), 0.0f, Math::Rectangle(0.0f, 0.0f, 64.0f, 48.0f),
                         nullptr);
    }
    for (TextPosition at = pages.Begin(); !at.IsEnd(); at.NextSymbol()) ++walked;
    // The first page cycles through 0, 1 and 2 while the last stays 2, so the flags change over
    // three, two or one page.
    caret_->SelectPages(round % 3, 2);
    caret_->SelectAll();
    caret_->CollapseSelection();
  }
  // The requests run in the background, so the test waits for them before its local render target
  // goes away.
  EXPECT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(60)));
  // Each word is followed by a space symbol, the last on a page included, hence the trailing
  // space: 36 symbols a walk, 720 over 20 rounds.
  EXPECT_EQ(walked, 20 * static_cast<std::int64_t>(std::string("alpha beta gamma delta epsilon zeta ").size()));
}

// The whole page copied, its blocks 200 wide at the places given and drawn in the order listed.
TEST_F(CaretTest, CopyOfAPageTakesEachColumnWholeBeforeTheNext) {
  struct Row {
    const char* name;
    TextTest::PageSpec page;
    std::string copied;
  };
  // Blocks at x 72 are 200 wide and end at 272, clear of those at 320, so they form two columns.
  // Within a column the drawing order counts, not the height: "second" at 500 is copied before
  // "third" at 600. Blocks are joined by a line break, with none after the last.
  const Row rows[] = {
      {"two columns, drawn across",
       {{72, 700, {"left one"}}, {320, 700, {"right one"}}, {72, 600, {"left two"}}, {320, 600, {"right two"}}},
       "left one\r\nleft two\r\nright one\r\nright two"},
      {"one column keeps its order",
       {{72, 700, {"first"}}, {72, 500, {"second"}}, {72, 600, {"third"}}},
       "first\r\nsecond\r\nthird"},
      {"rows over two columns",
       {{72, 700, {"top left"}},
        {320, 700, {"top right"}},
        {72, 650, {"next left"}},
        {320, 650, {"next right"}},
        {72, 400, {"low left"}},
        {320, 400, {"low right"}}},
       "top left\r\nnext left\r\nlow left\r\ntop right\r\nnext right\r\nlow right"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Null on the first pass. Later, Open destroys the old document and its caret, so the binding
    // has to be released while that caret still exists; the new caret is then bound afresh.
    if (caret_) caret_->Detach();
    Open({row.page}, 200);
    ASSERT_TRUE(caret_->BindPageContainer());
    caret_->SelectPages(0, 0);
    std::wstring text;
    caret_->GetSelectedText(text);
    EXPECT_EQ(Common::WideToUtf8(text), row.copied);
  }
}

}  // namespace
}  // namespace caret_test
}  // namespace Core
