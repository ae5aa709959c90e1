// Text positions over documents whose blocks the test lays down (text_fixture.h): the walk over
// every symbol both ways, the steps and jumps at the edges of words, paragraphs, blocks and pages
// (pages without text among them), positions that run past the model, hit tests, moving between
// lines, the unloading of pages a quick find leaves behind, and threads reading one document
// while pages are unloaded.

#include "core/text/text_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/content/stream/parse_content_stream.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/text/page_container.h"
#include "core/text/phrase_navigation.h"
#include "core/text/quick_find_state.h"
#include "core/text/tests/text_fixture.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/phrase_iterator.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace text_position_test {
namespace {

static_assert(sizeof(TextPosition) == 32, "a position stays a small value");

// Page 0: block 0 "alpha beta" / "gamma", block 1 "delta"; page 1 without text; page 2: block 0
// "epsilon  zeta" (a word of its separator alone between) / "ab|cd ef" (a word of two parts).
const std::vector<TextTest::PageSpec> kPages = {
    {{72, 700, {"alpha beta", "gamma"}}, {72, 500, {"delta"}}},
    {},
    {{72, 700, {"epsilon  zeta", "ab|cd ef"}}},
};
const std::string kText = "alpha beta gamma delta epsilon  zeta abcd ef ";

class TextPositionTest : public ::testing::Test {
 protected:
  void Open(const std::vector<TextTest::PageSpec>& pages, float width = 1000) {
    TextTest::WritePdf(folder_ / "text.pdf", pages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextTest::Services(width));
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    pages_ = std::make_unique<PageContainer>(*document_);
  }
  TextPosition At(TextIndices indices) const { return TextPosition(pages_.get(), indices); }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<PageContainer> pages_;
};

std::string Show(const TextIndices& i) {
  return "{" + std::to_string(i.page) + "," + std::to_string(i.block) + "," + std::to_string(i.paragraph) + "," +
         std::to_string(i.word) + "," + std::to_string(i.part) + "," + std::to_string(i.symbol) + "}";
}

TEST_F(TextPositionTest, WalkingEverySymbolForwardAndBackGivesTheTextAndItsCount) {
  Open(kPages);
  const TextPosition begin = pages_->Begin();
  const TextPosition end = pages_->End();
  EXPECT_EQ(Show(begin.GetIndices()), "{0,0,0,0,0,0}");
  EXPECT_EQ(Show(end.GetIndices()), "{3,0,0,0,0,0}");
  EXPECT_EQ(TextTest::TextFrom(begin), kText);

  std::string back;
  TextPosition at = end;
  for (std::size_t i = 0; i < kText.size(); ++i) {
    at.PrevSymbol();
    back.insert(back.begin(), static_cast<char>(at.GetSymbol()->GetUnicode()));
  }
  EXPECT_EQ(back, kText);
  EXPECT_EQ(at, begin);
  EXPECT_EQ(end.CountFrom(begin), static_cast<std::int64_t>(kText.size()));
  EXPECT_EQ(begin.CountFrom(begin), 0);
  EXPECT_EQ(begin.CountFrom(end), 0) << "a start after the position counts nothing";
  // From the start of a two-word paragraph to its second word: the first word and its separator.
  EXPECT_EQ(At({0, 0, 0, 1, 0, 0}).CountFrom(begin), 6);
  EXPECT_EQ(begin.Advanced(6), At({0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(At({0, 0, 0, 1, 0, 0}).Retreated(6), begin);

  // Neither end is left, and nothing past the model is read.
  at = begin;
  at.PrevSymbol();
  EXPECT_EQ(at, begin);
  at.PrevWord();
  at.PrevPart();
  EXPECT_EQ(at, begin);
  at = end;
  for (int i = 0; i < 3; ++i) {
    at.NextSymbol();
    at.NextWord();
    at.NextPart();
    at.NextBlock();
    at.NextPage();
  }
  EXPECT_EQ(at, end);
  EXPECT_EQ(end.GetSymbol(), nullptr);
  EXPECT_EQ(end.Advanced(5), end);
}

TEST_F(TextPositionTest, StepsAndJumpsAtTheEdgesOfWordsParagraphsBlocksAndPages) {
  Open(kPages);
  enum Op {
    kNextSymbol,
    kPrevSymbol,
    kNextWord,
    kPrevWord,
    kNextBlock,
    kNextPage,
    kPrevPage,
    kWordStart,
    kLineStart,
    kLineEnd,
    kBlockEnd,
    kPageEnd,
    kTruncated,
    kPageStart,
    kNextWordStart
  };
  struct Case {
    const char* name;
    TextIndices from;
    Op op;
    TextIndices expected;
  };
  const Case cases[] = {
      {"on from a block's last symbol to the next block", {0, 0, 1, 0, 1, 0}, kNextSymbol, {0, 1, 0, 0, 0, 0}},
      {"on from a page's last symbol past a page without text", {0, 1, 0, 0, 1, 0}, kNextSymbol, {2, 0, 0, 0, 0, 0}},
      {"on from the last symbol to End", {2, 0, 1, 1, 1, 0}, kNextSymbol, {3, 0, 0, 0, 0, 0}},
      {"on through a word without parts", {2, 0, 0, 0, 1, 0}, kNextSymbol, {2, 0, 0, 1, 0, 0}},
      {"on from one word part to the next", {2, 0, 1, 0, 0, 1}, kNextSymbol, {2, 0, 1, 0, 1, 0}},
      {"back from a word's first symbol to the separator before", {0, 0, 0, 1, 0, 0}, kPrevSymbol, {0, 0, 0, 0, 1, 0}},
      {"back from a paragraph's first symbol", {0, 0, 1, 0, 0, 0}, kPrevSymbol, {0, 0, 0, 1, 1, 0}},
      {"back across a page without text", {2, 0, 0, 0, 0, 0}, kPrevSymbol, {0, 1, 0, 0, 1, 0}},
      {"back from End to the last symbol", {3, 0, 0, 0, 0, 0}, kPrevSymbol, {2, 0, 1, 1, 1, 0}},
      {"next word keeps part and symbol", {0, 1, 0, 0, 1, 0}, kNextWord, {2, 0, 0, 0, 1, 0}},
      {"next word from the last word is End", {2, 0, 1, 1, 0, 0}, kNextWord, {3, 0, 0, 0, 0, 0}},
      {"previous word across a page without text", {2, 0, 0, 0, 0, 0}, kPrevWord, {0, 1, 0, 0, 0, 0}},
      {"previous word into the paragraph before", {0, 0, 1, 0, 0, 0}, kPrevWord, {0, 0, 0, 1, 0, 0}},
      {"next block across a page without text", {0, 1, 0, 0, 0, 0}, kNextBlock, {2, 0, 0, 0, 0, 0}},
      {"next block on the page", {0, 0, 0, 0, 0, 0}, kNextBlock, {0, 1, 0, 0, 0, 0}},
      {"next page skips a page without text", {0, 0, 0, 0, 0, 0}, kNextPage, {2, 0, 0, 0, 0, 0}},
      {"previous page with text skips one without", {2, 0, 0, 0, 0, 0}, kPrevPage, {0, 0, 0, 0, 0, 0}},
      {"previous page with text at the first stays", {0, 1, 0, 0, 0, 0}, kPrevPage, {0, 1, 0, 0, 0, 0}},
      {"word start at a word start is the word before", {0, 0, 0, 1, 0, 0}, kWordStart, {0, 0, 0, 0, 0, 0}},
      {"word start inside a word", {0, 0, 0, 1, 0, 2}, kWordStart, {0, 0, 0, 1, 0, 0}},
      {"word start at the document's start stays", {0, 0, 0, 0, 0, 0}, kWordStart, {0, 0, 0, 0, 0, 0}},
      {"next word start from inside a word", {0, 0, 0, 0, 0, 3}, kNextWordStart, {0, 0, 0, 1, 0, 0}},
      {"line start", {0, 0, 0, 1, 0, 2}, kLineStart, {0, 0, 0, 0, 0, 0}},
      {"line end is the separator of the line's last word", {0, 0, 0, 0, 0, 2}, kLineEnd, {0, 0, 0, 1, 1, 0}},
      {"block end", {0, 0, 0, 0, 0, 0}, kBlockEnd, {0, 0, 1, 0, 1, 0}},
      {"block end with a two-part last word", {2, 0, 0, 0, 0, 0}, kBlockEnd, {2, 0, 1, 1, 1, 0}},
      {"page end", {0, 0, 0, 0, 0, 0}, kPageEnd, {0, 1, 0, 0, 1, 0}},
      {"start of the block", {0, 0, 1, 0, 0, 3}, kTruncated, {0, 0, 0, 0, 0, 0}},
      {"start of the page", {0, 1, 0, 0, 0, 3}, kPageStart, {0, 0, 0, 0, 0, 0}},
      // Indices past what the page holds: on to the first symbol after the place they name.
      {"a block the page does not have", {0, 5, 0, 0, 0, 0}, kNextSymbol, {2, 0, 0, 0, 0, 0}},
      {"a word the paragraph does not have", {0, 0, 0, 9, 0, 0}, kNextSymbol, {0, 0, 1, 0, 0, 0}},
      {"a symbol the part does not have", {0, 0, 0, 0, 0, 99}, kNextSymbol, {0, 0, 0, 0, 1, 0}},
      {"back from a block the page does not have", {0, 5, 0, 0, 0, 0}, kPrevSymbol, {0, 1, 0, 0, 1, 0}},
      {"a page past the count is End", {7, 0, 0, 0, 0, 0}, kNextSymbol, {7, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextPosition at = At(c.from);
    switch (c.op) {
      case kNextSymbol: at.NextSymbol(); break;
      case kPrevSymbol: at.PrevSymbol(); break;
      case kNextWord: at.NextWord(); break;
      case kPrevWord: at.PrevWord(); break;
      case kNextBlock: at.NextBlock(); break;
      case kNextPage: at.NextPage(); break;
      case kPrevPage: at.PrevPageWithText(); break;
      case kWordStart: at = at.WordStart(); break;
      case kLineStart: at = at.LineStart(); break;
      case kLineEnd: at = at.LineEnd(); break;
      case kBlockEnd: at = at.BlockEnd(); break;
      case kPageEnd: at = at.PageEnd(); break;
      case kTruncated: at = at.Truncated(); break;
      case kPageStart: at = at.PageStart(); break;
      case kNextWordStart: at = at.NextWordStart(); break;
    }
    EXPECT_EQ(Show(at.GetIndices()), Show(c.expected));
  }
}

TEST_F(TextPositionTest, CountsTestsAndReadsAtOnePosition) {
  Open(kPages);
  struct Case {
    const char* name;
    TextIndices at;
    int partSlots, symbols;
    bool gap, wordStart, partEnd, paragraphEnd, blockEnd, pageEnd, readable;
  };
  const Case cases[] = {
      {"a word's first symbol", {0, 0, 0, 0, 0, 0}, 2, 5, false, true, false, false, false, false, true},
      {"a word's last part symbol", {0, 0, 0, 0, 0, 4}, 2, 5, false, false, true, false, false, false, true},
      {"a separator inside a paragraph", {0, 0, 0, 0, 1, 0}, 2, 1, true, false, true, false, false, false, true},
      {"a paragraph's last symbol", {0, 0, 0, 1, 1, 0}, 2, 1, true, false, true, true, false, false, true},
      {"a block's last symbol", {0, 0, 1, 0, 1, 0}, 2, 1, true, false, true, true, true, false, true},
      {"a page's last symbol", {0, 1, 0, 0, 1, 0}, 2, 1, true, false, true, true, true, true, true},
      {"a word without parts: its separator alone",
       {2, 0, 0, 1, 0, 0},
       1,
       1,
       true,
       true,
       true,
       false,
       false,
       false,
       true},
      {"the second part of a two-part word", {2, 0, 1, 0, 1, 0}, 3, 2, false, false, false, false, false, false, true},
      {"a symbol past its part", {0, 0, 0, 0, 0, 9}, 2, 5, false, false, false, false, false, false, false},
      {"a paragraph past its block", {0, 0, 4, 0, 0, 0}, 0, 0, false, true, false, false, false, false, false},
      {"End", {3, 0, 0, 0, 0, 0}, 0, 0, false, true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextPosition at = At(c.at);
    EXPECT_EQ(at.GetPartSlotCount(), c.partSlots);
    EXPECT_EQ(at.GetSymbolCount(), c.symbols);
    EXPECT_EQ(at.IsAtWordGap(), c.gap);
    EXPECT_EQ(at.IsWordStart(), c.wordStart);
    EXPECT_EQ(at.IsPartEnd(), c.partEnd);
    EXPECT_EQ(at.IsParagraphEnd(), c.paragraphEnd);
    EXPECT_EQ(at.IsBlockEnd(), c.blockEnd);
    EXPECT_EQ(at.IsPageEnd(), c.pageEnd);
    EXPECT_EQ(at.GetSymbol() != nullptr, c.readable);
    EXPECT_EQ(at.GetPhrase() != nullptr, c.readable);
  }
  EXPECT_EQ(At({0, 0, 0, 0, 0, 0}).GetBlockCount(), 2);
  EXPECT_EQ(At({1, 0, 0, 0, 0, 0}).GetBlockCount(), 0);
  EXPECT_EQ(At({0, 0, 0, 0, 0, 0}).GetParagraphCount(), 2);
  EXPECT_EQ(At({0, 9, 0, 0, 0, 0}).GetParagraphCount(), 0);
  EXPECT_EQ(At({0, 0, 0, 0, 1, 0}).GetWordPart(), nullptr) << "no part in the separator slot";
  EXPECT_EQ(pages_->End().ClampedPage(), 2);
  EXPECT_NE(pages_->End().GetPage(), nullptr) << "End reads the last page";

  // Order is over the six indices, signed; the container takes no part.
  PageContainer other(*document_);
  EXPECT_EQ(At({0, 1, 0, 0, 0, 0}), TextPosition(&other, {0, 1, 0, 0, 0, 0}));
  EXPECT_LT(At({0, 0, 9, 9, 9, 9}), At({0, 1, 0, 0, 0, 0}));
  EXPECT_LT(At({0, 0, 0, -1, 0, 0}), At({0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(At({0, 0, 0, 0, 0, 1}).EqualsIgnoringChar(At({0, 0, 0, 0, 0, 4})));
  EXPECT_FALSE(At({0, 0, 0, 0, 0, 1}).EqualsIgnoringChar(At({0, 0, 0, 0, 1, 0})));
  EXPECT_TRUE(At({0, 0, 0, 0, 0, 1}).SameLine(At({0, 0, 0, 1, 0, 0})));
  EXPECT_FALSE(At({0, 0, 0, 0, 0, 1}).SameLine(At({0, 0, 1, 0, 0, 0})));

  // PageStart keeps the container and the page.
  const TextPosition start = At({2, 0, 1, 1, 0, 1}).PageStart();
  EXPECT_EQ(start.GetContainer(), pages_.get());
  EXPECT_EQ(Show(start.GetIndices()), "{2,0,0,0,0,0}");
}

TEST_F(TextPositionTest, ADocumentWithoutTextHasBeginAtEndAndHitsNothing) {
  Open({{}, {}});
  EXPECT_EQ(pages_->Begin(), pages_->End());
  EXPECT_EQ(pages_->HitTest(0, Math::Point(100, 700)), pages_->End());
  EXPECT_EQ(pages_->PageEnd(1), pages_->End());
  TextPosition at = pages_->End();
  at.PrevSymbol();
  EXPECT_EQ(at, pages_->End());
  at.NextSymbol();
  EXPECT_EQ(at, pages_->End());
  EXPECT_EQ(pages_->End().LineUp(), pages_->End());
  EXPECT_EQ(pages_->End().CountFrom(pages_->Begin()), 0);
}

// The centre of a symbol's box, in page space.
Math::Point CentreOf(const TextPosition& at) {
  return at.GetTextBlock()->ToPage(at.GetSymbol()->GetRect().GetCenter());
}

TEST_F(TextPositionTest, HitTestsTakeTheSymbolUnderThePointOrEnd) {
  Open(kPages);
  // Every symbol's centre finds that symbol.
  for (TextPosition at = pages_->Begin(); !at.IsEnd(); at.NextSymbol()) {
    SCOPED_TRACE(Show(at.GetIndices()));
    EXPECT_EQ(pages_->HitTest(at.GetPageIndex(), CentreOf(at)), at);
  }
  const TextPosition alpha = At({0, 0, 0, 0, 0, 0});
  const Math::Rectangle box = alpha.GetSymbol()->GetRect();
  struct Case {
    const char* name;
    int page;
    Math::Point point;
    TextIndices expected;
  };
  const Case cases[] = {
      {"inside the block, on no symbol", 0, Math::Point(900, box.GetCenter().y), {3, 0, 0, 0, 0, 0}},
      {"outside every block", 0, Math::Point(300, 300), {3, 0, 0, 0, 0, 0}},
      {"between the two blocks", 0, Math::Point(80, 600), {3, 0, 0, 0, 0, 0}},
      {"a page without text", 1, Math::Point(80, 700), {3, 0, 0, 0, 0, 0}},
      {"a page past the list", 9, Math::Point(80, 700), {3, 0, 0, 0, 0, 0}},
      // The left edge of 'l' is the right edge of 'a': the nearer centre wins.
      {"on the edge of two boxes", 0, Math::Point(box.right, box.GetCenter().y), {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(pages_->HitTest(c.page, c.point).GetIndices()), Show(c.expected));
  }
  // The nearest symbol of the word that shows a phrase; End for a phrase the page does not show.
  const TextPosition beta = At({0, 0, 0, 1, 0, 2});
  EXPECT_EQ(Show(pages_->NearestInWord(0, beta.GetPhrase(), CentreOf(beta)).GetIndices()), "{0,0,0,1,0,2}");
  EXPECT_EQ(pages_->NearestInWord(2, beta.GetPhrase(), CentreOf(beta)), pages_->End());
  EXPECT_EQ(pages_->NearestInWord(0, nullptr, CentreOf(beta)), pages_->End());
}

// One paragraph of three lines at a width of 60: "one two" / "three four" / "five six", then a
// block of one line on the next page.
const std::vector<TextTest::PageSpec> kLines = {
    {{72, 700, {"one two three four five six"}}},
    {{72, 700, {"seven"}}},
};

TEST_F(TextPositionTest, LineUpAndDownPickTheNearestLeftEdgeAndEndAtTheEnds) {
  Open(kLines, 60);
  const Paragraph& paragraph = *At({0, 0, 0, 0, 0, 0}).GetParagraph();
  ASSERT_EQ(paragraph.GetLineStarts(), (std::vector<std::int32_t>{0, 2, 4}));
  struct Case {
    const char* name;
    TextIndices from;
    bool up;
    TextIndices expected;
  };
  const Case cases[] = {
      {"up from the first line of the first block", {0, 0, 0, 1, 0, 1}, true, {2, 0, 0, 0, 0, 0}},
      {"up to the same left edge", {0, 0, 0, 2, 0, 0}, true, {0, 0, 0, 0, 0, 0}},
      {"up from the next page's first line", {1, 0, 0, 0, 0, 0}, true, {0, 0, 0, 4, 0, 0}},
      {"down to the same left edge", {0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 2, 0, 0}},
      {"down from the last line onto the next page", {0, 0, 0, 4, 0, 0}, false, {1, 0, 0, 0, 0, 0}},
      {"down from the last line of the document", {1, 0, 0, 0, 0, 2}, false, {2, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextPosition at = At(c.from);
    EXPECT_EQ(Show((c.up ? at.LineUp() : at.LineDown()).GetIndices()), Show(c.expected));
  }
  // From inside the middle line the symbol below is the one whose left edge is nearest.
  const TextPosition inside = At({0, 0, 0, 3, 0, 2});
  const TextPosition below = inside.LineDown();
  EXPECT_EQ(below.GetWordIndex() >= 4, true);
  const float x0 = inside.GetSymbol()->GetRect().left;
  float nearest = 1e9f;
  for (TextPosition at = At({0, 0, 0, 4, 0, 0}); at.GetPageIndex() == 0; at.NextSymbol()) {
    nearest = std::min(nearest, std::fabs(at.GetSymbol()->GetRect().left - x0));
  }
  EXPECT_EQ(std::fabs(below.GetSymbol()->GetRect().left - x0), nearest);
}

TEST_F(TextPositionTest, LineMovesTakeTheFirstOfEquallyNearSymbols) {
  // Helvetica's "s" is 5 wide at size 10, so the "a" below starts 5 in; above, "a" starts 2.22 in
  // and its separator 7.78 in: 2.78 from it either way.
  Open({{{72, 700, {"ia", "sa"}}}});
  const TextPosition below = At({0, 0, 1, 0, 0, 1});
  const float x0 = below.GetSymbol()->GetRect().left;
  // The first of the nearest symbols of the line above, in text order.
  TextPosition first;
  float nearest = 1e9f;
  int ties = 0;
  for (TextPosition at = At({0, 0, 0, 0, 0, 0}); at.GetParagraphIndex() == 0; at.NextSymbol()) {
    const float distance = std::fabs(x0 - at.GetSymbol()->GetRect().left);
    if (distance < nearest) {
      nearest = distance;
      first = at;
      ties = 0;
    } else if (distance == nearest) {
      ++ties;
    }
  }
  EXPECT_EQ(Show(below.LineUp().GetIndices()), Show(first.GetIndices())) << ties << " equally near";
  EXPECT_EQ(Show(At({0, 0, 0, 0, 0, 1}).LineDown().GetIndices()), "{0,0,1,0,0,0}");
}

TEST_F(TextPositionTest, PhraseWalksKnowWordAndLineEnds) {
  Open(kLines, 60);
  const TextBlock& block = *At({0, 0, 0, 0, 0, 0}).GetTextBlock();
  // Each slot of the walk: (word, slot) at a word's end and at a line's end.
  std::string wordEnds, lineEnds;
  for (PhraseIterator it = block.GetPhraseIterator(); !it.AtEnd(); it.Next()) {
    if (IsAtWordEnd(block, it)) wordEnds += std::to_string(it.GetWord());
    if (IsAtLineEnd(block, it)) lineEnds += std::to_string(it.GetWord());
  }
  EXPECT_EQ(wordEnds, "012345");
  EXPECT_EQ(lineEnds, "135");

  Open(kPages);
  const TextBlock& parts = *At({2, 0, 1, 0, 0, 0}).GetTextBlock();
  std::string slots;
  for (PhraseIterator it(parts, 1); !it.AtEnd(); it.Next()) {
    if (it.GetWord() == 0) slots += IsAtWordEnd(parts, it) ? "E" : "p";
  }
  EXPECT_EQ(slots, "ppE") << "a word of two parts ends at slot 2";
  PhraseIterator first(parts, 0);
  EXPECT_FALSE(IsAtLineEnd(parts, first));
}

// A walk over every symbol while a quick find runs keeps only the page it is on loaded.
TEST_F(TextPositionTest, AQuickFindWalkUnloadsThePagesItLeaves) {
  std::vector<TextTest::PageSpec> pages;
  for (int i = 0; i < 300; ++i) {
    if (i % 7 == 3) {
      pages.push_back({});
    } else {
      pages.push_back({{72, 700, {"page " + std::to_string(i) + " holds", "a few words"}}});
    }
  }
  TextTest::WritePdf(folder_ / "long.pdf", pages);
  // Pages are counted as the loader parses them.
  int parsed = 0;
  DocumentServices services = TextTest::Services();
  {
    PageSupport support;
    support.buildTextBlocks = [](PageElementSequence& content, std::vector<TextBlock>& blocks,
                                 const std::function<void(float)>&) { TextTest::BuildBlocks(content, blocks, 1000); };
    support.parseContent = [&parsed](PageElementSequence& content, const PDFObject& contents,
                                     PageRepository& resources) {
      ++parsed;
      ParseContentStream(content, contents, resources);
    };
    PageSupport::Install(services, std::move(support));
  }
  document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  ASSERT_TRUE(document_->Load(folder_ / "long.pdf"));
  pages_ = std::make_unique<PageContainer>(*document_);
  const auto loaded = [this] {
    int count = 0;
    for (int i = 0; i < document_->GetPageCount(); ++i) count += document_->GetPage(i)->IsLoaded() ? 1 : 0;
    return count;
  };

  QuickFindState& state = QuickFindState::Instance();
  EXPECT_FALSE(state.IsRunning());
  EXPECT_FALSE(state.IsActive());
  state.SetRunning();
  state.SetActive(true);
  int most = 0, symbols = 0, lastPage = -1;
  for (TextPosition at = pages_->Begin(); !at.IsEnd(); at.NextSymbol()) {
    ++symbols;
    if (at.GetPageIndex() != lastPage) {
      lastPage = at.GetPageIndex();
      most = std::max(most, loaded());
    }
  }
  state.ClearRunning();
  state.SetActive(false);
  EXPECT_FALSE(state.IsRunning());
  EXPECT_FALSE(state.IsActive());
  EXPECT_LE(most, 2);
  EXPECT_EQ(parsed, 300) << "every page is read once";
  EXPECT_GT(symbols, 300 * 3);

  // Outside a quick find the pages read stay loaded.
  for (TextPosition at = pages_->Begin(); at.GetPageIndex() < 10; at.NextWord()) {}
  EXPECT_GE(loaded(), 9);
}

// Two threads read the text of one document at once, building its pages' blocks as they go;
// then one reads while another unloads every page again and again, as a quick find unloads the
// pages it leaves. Each walk ends; without unloads both read the whole text, with them what is
// read is the text with the rest of a page left out where an unload met the walk (ThreadSanitizer
// watches the tsan build run this).
TEST_F(TextPositionTest, ThreadsReadOneDocumentWhileAnotherUnloadsItsPages) {
  Open(kPages);
  // A character is read under its page's content lock, as any thread that may meet an unload must.
  const auto charAt = [](const TextPosition& at) {
    char c = 0;
    Page* page = at.GetPage();
    if (!page) return c;
    Page::ContentLock hold(*page);
    if (!page->AreTextBlocksBuilt()) return c;
    if (const Symbol* symbol = at.GetSymbol()) c = static_cast<char>(symbol->GetUnicode());
    return c;
  };
  const auto walk = [&] {
    std::string text;
    for (TextPosition at = pages_->Begin(); !at.IsEnd(); at.NextSymbol()) {
      if (const char c = charAt(at)) text += c;
    }
    return text;
  };
  std::string second;
  std::thread other([&] { second = walk(); });
  const std::string first = walk();
  other.join();
  EXPECT_EQ(first, kText);
  EXPECT_EQ(second, kText);

  std::atomic<bool> done{false};
  std::thread unloader([&] {
    while (!done.load()) {
      for (int i = 0; i < document_->GetPageCount(); ++i) static_cast<Page*>(document_->GetPage(i))->Unload();
    }
  });
  for (int round = 0; round < 30; ++round) {
    const std::string text = walk();
    // Read in order, nothing twice: a subsequence of the text.
    bool ordered = true;
    std::size_t from = 0;
    for (const char c : text) {
      const std::size_t found = kText.find(c, from);
      ordered = ordered && found != std::string::npos;
      if (!ordered) break;
      from = found + 1;
    }
    ASSERT_TRUE(ordered) << text;
  }
  done.store(true);
  unloader.join();
}

}  // namespace
}  // namespace text_position_test
}  // namespace Core
