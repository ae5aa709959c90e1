// The caret's searches, moves and selection queries over documents whose blocks the test lays
// down (text_fixture.h): find all with its listener, overlaps, escapes, a stop request and the
// results marked invalid; quick find without text or with an empty text; the table of key moves
// with and without extending the selection; placing at a phrase point; the selection's text,
// characters, blocks and quadrilaterals; and quick-find passes on their own threads while this
// thread moves the caret and asks about the selection (ThreadSanitizer watches the tsan build run
// this).

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/text/tests/search_fixture.h"
#include "core/text/tests/text_fixture.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace caret_find_test {
namespace {

// Page 0: block 0 "alpha beta" / "gamma", block 1 "delta"; page 1 without text; page 2
// "epsilon zeta".
const std::vector<TextTest::PageSpec> kPages = {
    {{72, 700, {"alpha beta", "gamma"}}, {72, 500, {"delta"}}},
    {},
    {{72, 700, {"epsilon zeta"}}},
};

class CaretFindTest : public ::testing::Test {
 protected:
  void Open(const std::vector<TextTest::PageSpec>& pages) {
    TextTest::WritePdf(folder_ / "text.pdf", pages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    caret_ = dynamic_cast<CCaret*>(&document_->GetCaret());
    ASSERT_NE(caret_, nullptr);
    caret_->BindPageContainer();
  }
  void TearDown() override {
    if (caret_) {
      caret_->StopFindAll();
      caret_->Detach();
    }
  }
  TextPosition At(TextIndices indices) const { return TextPosition(&caret_->GetPageContainer(), indices); }
  void Place(TextIndices anchor, TextIndices position) {
    caret_->SetAnchor(At(anchor));
    caret_->SetPosition(At(position));
  }
  std::string Flagged() const {
    std::string text;
    for (TextPosition at = caret_->GetPageContainer().Begin(); !at.IsEnd(); at.NextSymbol()) {
      if (at.GetSymbol()->GetFlag()) text += static_cast<char>(at.GetSymbol()->GetUnicode());
    }
    return text;
  }
  std::unique_ptr<TextTest::SearchRecorder> FindAll(const std::wstring& text, bool matchCase = false) {
    return TextTest::RunFindAll(*caret_, text, matchCase);
  }
  std::vector<bool> Pass(const std::wstring& text, bool backward = false, bool restart = false) {
    return TextTest::QuickFindPass(*caret_, text, backward, restart);
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

TEST_F(CaretFindTest, FindAllReportsOverlapsContextsAndPagesInOrder) {
  Open({{{72, 700, {"xaaa then a {aa} b\\\\ c d"}}}, {}, {{72, 700, {"AA at the start"}}}});
  const auto listener = FindAll(L"aa");
  EXPECT_EQ(listener->started, 1);
  EXPECT_EQ(listener->finished, 1);
  EXPECT_FALSE(caret_->IsFindAllRunning());
  // Page 0 is never reported; the page without text is passed over.
  EXPECT_EQ(listener->pages, std::vector<int>{2});
  ASSERT_EQ(listener->results.size(), 4u);
  EXPECT_EQ(caret_->GetFindAllResults(), listener->results);
  const auto& overlapping = listener->results;
  EXPECT_EQ(TextTest::ShowPosition(overlapping[0]->start), "{0,0,0,0,0,1}");
  EXPECT_EQ(TextTest::ShowPosition(overlapping[1]->start), "{0,0,0,0,0,2}");
  EXPECT_EQ(TextTest::ShowPosition(overlapping[1]->end), "{0,0,0,0,1,0}");
  EXPECT_EQ(overlapping[0]->before, L"x");
  EXPECT_EQ(overlapping[0]->match, L"aa");
  EXPECT_EQ(overlapping[0]->after, L"a then ");
  // Braces and backslashes escaped in all three texts.
  EXPECT_EQ(listener->results[2]->before, L"\\{");
  EXPECT_EQ(listener->results[2]->match, L"aa");
  EXPECT_EQ(listener->results[2]->after, L"\\} b\\\\ ");
  // The document's own case; a match at a word start takes the word before, across pages.
  EXPECT_EQ(listener->results[3]->before, L"d ");
  EXPECT_EQ(listener->results[3]->match, L"AA");
  EXPECT_EQ(listener->results[3]->after, L" at ");
  for (const auto& result : listener->results) EXPECT_TRUE(result->IsValid());

  EXPECT_EQ(FindAll(L"aa", true)->results.size(), 3u) << "with match case";
  EXPECT_TRUE(FindAll(L"")->results.empty()) << "an empty text finds nothing";
  EXPECT_TRUE(FindAll(L"start x")->results.empty()) << "a match may not run past the end";
  // A match that starts on one page runs on into the next page with text.
  const auto across = FindAll(L"d aa");
  ASSERT_EQ(across->results.size(), 1u);
  EXPECT_EQ(across->results[0]->start.GetPageIndex(), 0);
  EXPECT_EQ(across->results[0]->end.GetPageIndex(), 2);
}

TEST_F(CaretFindTest, AStopRequestEndsTheWalkWithFinished) {
  std::vector<TextTest::PageSpec> pages(40, TextTest::PageSpec{{72, 700, {"one needle two needle three"}}});
  Open(pages);
  // Held in Started until this thread has tried a second start.
  struct Gated : TextTest::SearchRecorder {
    void Started() override {
      TextTest::SearchRecorder::Started();
      std::unique_lock lock(gate);
      opened.wait(lock, [this] { return open; });
    }
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
  } listener;
  ASSERT_TRUE(caret_->StartFindAll(L"needle", false, &listener));
  EXPECT_TRUE(caret_->IsFindAllRunning());
  EXPECT_FALSE(caret_->StartFindAll(L"other", false, &listener)) << "one find all at a time";
  {
    std::lock_guard lock(listener.gate);
    listener.open = true;
  }
  listener.opened.notify_all();
  caret_->StopFindAll();
  EXPECT_EQ(listener.started, 1);
  EXPECT_EQ(listener.finished, 1);
  EXPECT_LE(listener.results.size(), 80u);
  EXPECT_FALSE(caret_->IsFindAllRunning());
  // The thread can be started again.
  EXPECT_EQ(FindAll(L"needle")->results.size(), 80u);
}

// The walk gives back the content of the pages it loaded as it leaves them; a page that was
// loaded before it started stays loaded.
TEST_F(CaretFindTest, FindAllGivesBackThePagesItLeavesBehind) {
  std::vector<TextTest::PageSpec> pages(12, TextTest::PageSpec{{72, 700, {"one needle two"}}});
  Open(pages);
  for (int i = 0; i < document_->GetPageCount(); ++i) static_cast<Page&>(*document_->GetPage(i)).Unload(true);
  auto& kept = static_cast<Page&>(*document_->GetPage(5));
  kept.PrepareTextBlocks();
  ASSERT_TRUE(kept.IsLoaded());
  EXPECT_EQ(FindAll(L"needle")->results.size(), 12u);
  for (int i = 0; i < document_->GetPageCount(); ++i) {
    EXPECT_EQ(static_cast<Page&>(*document_->GetPage(i)).IsLoaded(), i == 5) << "page " << i;
  }
}

// Editing entry points and page-list changes reset the search state: every result held by the
// search pane turns invalid, the caret's list empties and the search starts over from the caret.
TEST_F(CaretFindTest, ResettingTheSearchStateInvalidatesEveryHeldResult) {
  Open(kPages);
  auto found = FindAll(L"a");
  ASSERT_EQ(found->results.size(), 7u);
  Place({0, 0, 0, 1, 0, 1}, {0, 0, 0, 1, 0, 2});
  caret_->ResetSearchState();
  for (const auto& result : found->results) EXPECT_FALSE(result->IsValid());
  EXPECT_TRUE(caret_->GetFindAllResults().empty());
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetSearchCursor()), "{0,0,0,1,0,2}");
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetSearchOrigin()), "{0,0,0,1,0,2}");

  found = FindAll(L"e");
  ASSERT_FALSE(found->results.empty());
  document_->DeletePage(1);
  for (const auto& result : found->results) EXPECT_FALSE(result->IsValid()) << "a page deleted";
}

// A page-list change ends a running find all before the list changes under it.
TEST_F(CaretFindTest, APageListChangeEndsARunningFindAll) {
  std::vector<TextTest::PageSpec> pages(200, TextTest::PageSpec{{72, 700, {"one needle two"}}});
  Open(pages);
  TextTest::SearchRecorder listener;
  ASSERT_TRUE(caret_->StartFindAll(L"needle", false, &listener));
  document_->DeletePage(100);
  EXPECT_FALSE(caret_->IsFindAllRunning());
  EXPECT_EQ(listener.finished, 1);
  EXPECT_TRUE(caret_->GetFindAllResults().empty());
  for (const auto& result : listener.results) EXPECT_FALSE(result->IsValid());
  EXPECT_EQ(document_->GetPageCount(), 199);
}

TEST_F(CaretFindTest, AQuickFindWithoutTextOrWithAnEmptyTextFindsNothing) {
  Open({{}, {}});
  EXPECT_EQ(Pass(L"alpha"), std::vector<bool>{false});
  EXPECT_FALSE(caret_->HasSelection());
  Open(kPages);
  EXPECT_EQ(Pass(L""), std::vector<bool>{false});
  EXPECT_EQ(Pass(L"", true), std::vector<bool>{false});
  EXPECT_EQ(Pass(L"gamma"), std::vector<bool>{true});
  std::wstring selected;
  caret_->GetSelectedText(selected);
  EXPECT_EQ(selected, L"gamma");
  EXPECT_EQ(Flagged(), "gamma");
}

// After the last match a pass reports false and leaves nothing selected, so that the next edit
// does not delete text that was never marked.
TEST_F(CaretFindTest, APassThatFindsNothingLeavesNoSelection) {
  Open(kPages);
  EXPECT_EQ(Pass(L"delta"), std::vector<bool>{true});
  EXPECT_EQ(Pass(L"delta"), std::vector<bool>{false});
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_EQ(Flagged(), "");
  EXPECT_EQ(Pass(L"delta", true, true), std::vector<bool>{true});
  EXPECT_EQ(Pass(L"delta", true), std::vector<bool>{false});
  EXPECT_FALSE(caret_->HasSelection());
}

struct MoveCase {
  const char* name;
  void (CCaret::*move)();
  TextIndices from;
  TextIndices to;
};

TEST_F(CaretFindTest, EveryKeyMoveGoesWhereItsStepLeads) {
  Open(kPages);
  const MoveCase cases[] = {
      {"Left at the start of the document", &CCaret::MoveLeft, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"Left onto a separator", &CCaret::MoveLeft, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}},
      {"Right on the last symbol", &CCaret::MoveRight, {2, 0, 0, 1, 1, 0}, {2, 0, 0, 1, 1, 0}},
      {"Right over pages without text", &CCaret::MoveRight, {0, 1, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0}},
      {"WordRight in the last word", &CCaret::MoveWordRight, {2, 0, 0, 1, 0, 2}, {2, 0, 0, 1, 1, 0}},
      {"WordRight", &CCaret::MoveWordRight, {0, 0, 0, 0, 0, 2}, {0, 0, 0, 1, 0, 0}},
      {"WordLeft at the start", &CCaret::MoveWordLeft, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"WordLeft inside a word", &CCaret::MoveWordLeft, {0, 0, 0, 1, 0, 2}, {0, 0, 0, 1, 0, 0}},
      {"WordLeft at a word start", &CCaret::MoveWordLeft, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"LineStart", &CCaret::MoveLineStart, {0, 0, 0, 1, 0, 2}, {0, 0, 0, 0, 0, 0}},
      {"LineEnd", &CCaret::MoveLineEnd, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 0}},
      {"BlockStart", &CCaret::MoveBlockStart, {0, 0, 1, 0, 0, 3}, {0, 0, 0, 0, 0, 0}},
      {"BlockEnd", &CCaret::MoveBlockEnd, {0, 0, 0, 0, 0, 1}, {0, 0, 1, 0, 1, 0}},
      {"PageStart", &CCaret::MovePageStart, {0, 1, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0}},
      {"PageEnd", &CCaret::MovePageEnd, {0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 0}},
      {"PageEnd of the last page", &CCaret::MovePageEnd, {2, 0, 0, 0, 0, 3}, {2, 0, 0, 1, 1, 0}},
      {"LineUp on the first line", &CCaret::MoveLineUp, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"LineUp", &CCaret::MoveLineUp, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"LineDown", &CCaret::MoveLineDown, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}},
      {"LineDown on the last line", &CCaret::MoveLineDown, {2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Place({0, 0, 0, 0, 0, 1}, c.from);
    caret_->SetSelectionHighlight(true);
    FontAttributes big;
    big.size = 30.0f;
    caret_->MergeTypingAttributes(big);
    (caret_->*c.move)();
    const bool moved = c.from != c.to;
    EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), TextTest::ShowPosition(At(c.to)));
    if (moved) {
      // The selection collapses at the target, and the search starts there.
      EXPECT_EQ(TextTest::ShowPosition(caret_->GetAnchor()), TextTest::ShowPosition(At(c.to)));
      EXPECT_EQ(TextTest::ShowPosition(caret_->GetSearchCursor()), TextTest::ShowPosition(At(c.to)));
      EXPECT_EQ(TextTest::ShowPosition(caret_->GetSearchOrigin()), TextTest::ShowPosition(At(c.to)));
      EXPECT_EQ(Flagged(), "");
      EXPECT_FLOAT_EQ(caret_->GetTypingAttributes().size, 10.0f) << "the typing attributes come from the text";
    } else {
      EXPECT_FLOAT_EQ(caret_->GetTypingAttributes().size, 30.0f) << "no move, nothing changed";
    }
    caret_->CollapseSelection();
  }
}

TEST_F(CaretFindTest, ExtendingMovesChangeTheMarksOnlyWhereTheSelectionChanges) {
  Open(kPages);
  Place({0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 2});
  caret_->SetExtendSelection();
  caret_->MoveRight();
  EXPECT_EQ(Flagged(), "p");
  caret_->MoveLeft();
  EXPECT_FALSE(caret_->HasSelection()) << "Right then Left gives the empty selection back";
  EXPECT_EQ(Flagged(), "");
  caret_->MoveLeft();
  caret_->MoveLeft();
  EXPECT_EQ(Flagged(), "al");
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetAnchor()), "{0,0,0,0,0,2}");
  // Across the anchor: the marks before it go, those after it come.
  caret_->MoveRight();
  caret_->MoveRight();
  caret_->MoveRight();
  EXPECT_EQ(Flagged(), "p");
  caret_->MoveWordRight();
  EXPECT_EQ(Flagged(), "pha ");
  caret_->MoveLineDown();
  std::wstring text;
  caret_->GetSelectedText(text);
  EXPECT_EQ(text, L"pha beta\r\ngamm") << "down to the symbol nearest the left edge of \"b\"";
  caret_->ClearExtendSelection();
  caret_->MoveRight();
  EXPECT_FALSE(caret_->HasSelection());
  EXPECT_EQ(Flagged(), "");
}

TEST_F(CaretFindTest, PlacingAtAPhrasePoint) {
  Open(kPages);
  const PageContainer& pages = caret_->GetPageContainer();
  // The point at the left edge of "t" in "beta", halfway up.
  const TextPosition t = At({0, 0, 0, 1, 0, 2});
  CPhrase* phrase = t.GetPhrase();
  const Math::Rectangle box = t.GetSymbol()->GetRect();
  const Math::Point point = t.GetTextBlock()->ToPage(Math::Point(box.left + 0.2f, (box.top + box.bottom) / 2));
  caret_->PlaceAtPhrasePoint(pages, 0, phrase, point);
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), "{0,0,0,1,0,2}");
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetAnchor()), "{0,0,0,1,0,2}");

  // A phrase no word of the page shows: the fields stay, the binding goes.
  Place({0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 3});
  caret_->PlaceAtPhrasePoint(pages, 2, phrase, point);
  EXPECT_EQ(caret_->GetBoundContainer(), nullptr);
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetAnchor()), "{0,0,0,0,0,1}");
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), "{0,0,0,0,0,3}");
  // On an unbound thread the first hit binds it.
  caret_->PlaceAtPhrasePoint(pages, 0, phrase, point);
  EXPECT_EQ(caret_->GetBoundContainer(), &pages);
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), "{0,0,0,1,0,2}");
}

TEST_F(CaretFindTest, TheSelectionsTextCharactersAndAttributes) {
  Open(kPages);
  std::wstring text;
  Place({0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 3});
  caret_->GetSelectedText(text);
  EXPECT_EQ(text, L"beta\r\ngam");
  Place({0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0});
  caret_->GetSelectedCharacters(text);
  EXPECT_EQ(text, L"alphabeta") << "a backward selection; the separator left out";
  caret_->GetSelectedText(text);
  EXPECT_EQ(text, L"alpha beta");
  FontAttributes attributes;
  caret_->GetSelectionFontAttributes(attributes);
  EXPECT_EQ(attributes.family.name, "Helvetica");
  EXPECT_FLOAT_EQ(attributes.size, 10.0f);
}

TEST_F(CaretFindTest, BlocksOnAPageComparePageAndBlock) {
  Open({{{72, 700, {"one"}}}, {}, {{72, 700, {"three"}}, {72, 500, {"four"}}}});
  std::vector<int> blocks;
  // From block 0 of page 0 to block 0 of page 2: page 2's block counts too.
  Place({0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 2});
  caret_->GetSelectedBlocksOnPage(0, blocks);
  EXPECT_EQ(blocks, std::vector<int>{0});
  caret_->GetSelectedBlocksOnPage(1, blocks);
  EXPECT_TRUE(blocks.empty());
  caret_->GetSelectedBlocksOnPage(2, blocks);
  EXPECT_EQ(blocks, std::vector<int>{0});
  Place({2, 1, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 1});
  caret_->GetSelectedBlocksOnPage(2, blocks);
  EXPECT_EQ(blocks, (std::vector<int>{0, 1}));
}

TEST_F(CaretFindTest, QuadsAreCutToTheSelectedCharactersOfEachPhrase) {
  Open(kPages);
  const TextPosition l = At({0, 0, 0, 0, 0, 1});
  const TextPosition h = At({0, 0, 0, 0, 0, 3});
  const TextBlock& block = *l.GetTextBlock();
  const Math::Rectangle first = block.ToPage(Math::Tetragon(l.GetSymbol()->GetRect())).GetBound();
  const Math::Rectangle last = block.ToPage(Math::Tetragon(h.GetSymbol()->GetRect())).GetBound();
  Place({0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 4});  // "lph" of "alpha"
  Math::Rectangle bound;
  std::vector<Math::Tetragon> quads;
  caret_->GetSelectionQuads(0, bound, quads, 0);
  ASSERT_EQ(quads.size(), 1u) << "one stretch of one phrase";
  const Math::Rectangle box = quads[0].GetBound();
  EXPECT_FLOAT_EQ(box.left, first.left);
  EXPECT_FLOAT_EQ(box.right, last.right);
  EXPECT_FLOAT_EQ(box.top, first.top);
  EXPECT_FLOAT_EQ(box.bottom, first.bottom);
  EXPECT_FLOAT_EQ(bound.left, first.left);
  EXPECT_FLOAT_EQ(bound.right, last.right);
  const float height = first.top - first.bottom;
  const float baseline = first.top - l.GetPhrase()->GetAscent();
  caret_->GetSelectionQuads(0, bound, quads, 1);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].GetBound().top, baseline + 0.04f * height, 1e-4);
  EXPECT_NEAR(quads[0].GetBound().bottom, baseline - 0.04f * height, 1e-4);
  caret_->GetSelectionQuads(0, bound, quads, 2);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].GetBound().top - quads[0].GetBound().bottom, 0.08f * height, 1e-4);
  EXPECT_FLOAT_EQ(bound.top, first.top) << "the box follows the symbols whatever the kind";

  // Over two words: the two words and the separator between them, each once.
  Place({0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 2});
  caret_->GetSelectionQuads(0, bound, quads, 0);
  EXPECT_EQ(quads.size(), 3u);
  // A page the selection does not reach.
  caret_->GetSelectionQuads(2, bound, quads, 0);
  EXPECT_TRUE(quads.empty());
}

// Quick-find passes, each on its own thread, while this thread moves the caret, selects a
// result or a word and asks about the selection: every one of them takes the quick-find lock.
TEST_F(CaretFindTest, PassesRunWhileTheCallingThreadUsesTheCaret) {
  std::vector<TextTest::PageSpec> pages(6, TextTest::PageSpec{{72, 700, {"alpha needle beta", "gamma needle"}}});
  Open(pages);
  const auto results = FindAll(L"needle")->results;
  ASSERT_EQ(results.size(), 12u);
  std::vector<bool> raised;
  std::mutex raisedLock;
  const boost::signals2::scoped_connection connection = caret_->ConnectFindNotification([&](bool found) {
    std::lock_guard lock(raisedLock);
    raised.push_back(found);
  });
  std::thread search([this] {
    for (int i = 0; i < 30; ++i) {
      auto context = std::make_shared<QuickFindContext>();
      context->info.text = L"needle";
      std::thread([this, context] { caret_->QuickFind(context); }).join();
    }
  });
  std::wstring text;
  Math::Rectangle bound;
  std::vector<Math::Tetragon> quads;
  std::vector<int> blocks;
  for (int i = 0; i < 30; ++i) {
    caret_->SelectSearchResult(results[static_cast<std::size_t>(i) % results.size()]);
    caret_->GetSelectedText(text);
    caret_->GetSelectedCharacters(text);
    caret_->GetSelectionQuads(i % 6, bound, quads, i % 3);
    caret_->GetSelectedBlocksOnPage(i % 6, blocks);
    caret_->MoveWordRight();
    caret_->MoveLineDown();
    caret_->SelectWord();
  }
  search.join();
  EXPECT_EQ(raised.size(), 30u);
}

}  // namespace
}  // namespace caret_find_test
}  // namespace Core
