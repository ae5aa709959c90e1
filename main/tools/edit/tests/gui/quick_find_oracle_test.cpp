// Quick find in a real view: the search runs on its own thread and its end reaches the view through
// the GUI thread. A match is selected (the hand tool gives way to the select-text tool), a miss
// tells the user and brings the hand tool back, a second search while one is pending does
// nothing, and a view closed meanwhile shows nothing. After a find all the other hits are drawn
// too, apart from the current one.

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <string>

#include "core/text/caret.h"
#include "core/text/search_result.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace quick_find_oracle_test {
namespace {

using ContentViewTest::ContentView;

struct FindView {
  FindView() : view(KeloTest::SamplePath("std14-helloworld-v17.pdf"), 200) {
    if (view.loaded) view.view->SetTool(View::DocumentView::kHand);
  }
  Core::CCaret& Caret() { return dynamic_cast<Core::CCaret&>(view.document.GetCaret()); }
  void Find(const std::wstring& text, bool backwards = false) { view.tools->QuickFind({text, backwards}); }
  bool WaitEnded() {
    return KeloTest::WaitUntil([&] {
      KeloTest::ProcessEvents();
      return !view.tools->IsQuickFindPending();
    });
  }
  std::wstring Selected() {
    std::wstring text;
    Caret().GetSelectedText(text);
    return text;
  }
  ContentView view;
};

TEST(QuickFindOracleTest, AMatchIsSelectedWithTheSelectTextToolAndAMissBringsTheHandBack) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  FindView s;
  ASSERT_TRUE(s.view.loaded);
  {
    KeloTest::ScriptedResponder responder;
    s.Find(L"WORLD");
    ASSERT_TRUE(s.WaitEnded());
    EXPECT_EQ(s.view.view->GetTool(), View::DocumentView::kSelectText);
    EXPECT_EQ(s.Selected(), L"world");
    EXPECT_TRUE(responder.Seen().empty());
  }
  // Back with the hand tool, a text that is not there: the user is told, the hand comes back.
  s.view.view->SetTool(View::DocumentView::kHand);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& box) { box.EndDialog(1); });
    s.Find(L"nowhere");
    ASSERT_TRUE(s.WaitEnded());
    EXPECT_EQ(responder.Remaining(), 0u);
    ASSERT_EQ(responder.Seen().size(), 1u);
    EXPECT_EQ(responder.Seen()[0].rfind("dialog: Kelo PDF 5", 0), 0u) << responder.Seen()[0];
    EXPECT_EQ(s.view.view->GetTool(), View::DocumentView::kHand);
    EXPECT_TRUE(s.Selected().empty());
  }
  // With the edit tool a match frames its text block.
  s.view.view->SetTool(View::DocumentView::kEdit);
  {
    KeloTest::ScriptedResponder responder;
    s.Find(L"Hello", true);
    ASSERT_TRUE(s.WaitEnded());
    EXPECT_EQ(s.Selected(), L"Hello");
    EXPECT_TRUE(s.view.tools->HasTransformer());
    EXPECT_FALSE(s.Caret().IsReverseMode());
  }
}

// The share of the pixels of pdftotext's box of a word (points from the crop box's top-left) on
// the shown page that the selection tints blue.
double TintedShare(const KeloTest::PageImage& page, const KeloTest::BoxWord& word, float pixelsPerUnit) {
  int tinted = 0;
  int all = 0;
  for (int y = static_cast<int>(std::ceil(word.yMin * pixelsPerUnit));
       y < static_cast<int>(std::floor(word.yMax * pixelsPerUnit)) && y < page.height; ++y) {
    for (int x = static_cast<int>(std::ceil(word.xMin * pixelsPerUnit));
         x < static_cast<int>(std::floor(word.xMax * pixelsPerUnit)) && x < page.width; ++x) {
      const std::uint32_t pixel = page.pixels[static_cast<std::size_t>(y) * page.width + x];
      ++all;
      if (static_cast<int>(pixel & 0xFF) - static_cast<int>((pixel >> 16) & 0xFF) > 40) ++tinted;
    }
  }
  return all ? static_cast<double>(tinted) / all : 0.0;
}

TEST(QuickFindOracleTest, TheMatchIsDrawnSelectedAndNothingElse) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  KELO_REQUIRE_TOOL("pdftotext");
  const auto pages = KeloTest::PdftotextWords(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  ASSERT_FALSE(pages.empty());
  const auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  const KeloTest::BoxWord* hello = nullptr;
  const KeloTest::BoxWord* world = nullptr;
  for (const auto& word : pages[0]) {
    // The words come with their punctuation ("Hello," and "world!").
    if (lower(word.text).rfind("hello", 0) == 0) hello = &word;
    if (lower(word.text).rfind("world", 0) == 0) world = &word;
  }
  ASSERT_TRUE(hello && world);
  FindView s;
  ASSERT_TRUE(s.view.loaded);
  KeloTest::ScriptedResponder responder;
  s.Find(L"WORLD");
  ASSERT_TRUE(s.WaitEnded());
  const KeloTest::PageImage shown = s.view.ShownPage();
  const float scale = s.view.PixelsPerUnit();
  EXPECT_GT(TintedShare(shown, *world, scale), 0.5);
  EXPECT_EQ(TintedShare(shown, *hello, scale), 0.0);
}

TEST(QuickFindOracleTest, ASearchWhileOneIsPendingDoesNothingAndAClosedViewShowsNoEnd) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  {
    FindView s;
    ASSERT_TRUE(s.view.loaded);
    KeloTest::ScriptedResponder responder;
    {
      // The search thread waits for the caret while the test holds it.
      std::unique_lock hold(s.Caret().GetQuickFindLock());
      s.Find(L"Hello");
      EXPECT_TRUE(s.view.tools->IsQuickFindPending());
      s.Find(L"world");
    }
    ASSERT_TRUE(s.WaitEnded());
    // Only the first search ran.
    EXPECT_EQ(s.Selected(), L"Hello");
    EXPECT_TRUE(responder.Seen().empty());
  }
  // Closed before its end is shown: no message, nothing left running.
  KeloTest::ScriptedResponder responder;
  {
    FindView s;
    ASSERT_TRUE(s.view.loaded);
    s.Find(L"nowhere");
  }
  KeloTest::ProcessEvents();
  EXPECT_TRUE(responder.Seen().empty());
}

// Hits off the screen, one near a page's foot and one near the next page's head: each ends wholly
// inside the view, and the page box names the hit's page.
// The share of the pixels of a word's box that the other hits' amber tints (red well above blue).
double AmberShare(const KeloTest::PageImage& page, const KeloTest::BoxWord& word, float pixelsPerUnit) {
  int tinted = 0;
  int all = 0;
  for (int y = static_cast<int>(std::ceil(word.yMin * pixelsPerUnit));
       y < static_cast<int>(std::floor(word.yMax * pixelsPerUnit)) && y < page.height; ++y) {
    for (int x = static_cast<int>(std::ceil(word.xMin * pixelsPerUnit));
         x < static_cast<int>(std::floor(word.xMax * pixelsPerUnit)) && x < page.width; ++x) {
      const std::uint32_t pixel = page.pixels[static_cast<std::size_t>(y) * page.width + x];
      ++all;
      if (static_cast<int>((pixel >> 16) & 0xFF) - static_cast<int>(pixel & 0xFF) > 40) ++tinted;
    }
  }
  return all ? static_cast<double>(tinted) / all : 0.0;
}

// Finishes when the caret's find all has.
struct FindAllDone : Core::ISearchAll {
  std::atomic<bool> finished{false};
  void Started() override {}
  void PageReached(int) override {}
  void ResultFound(std::shared_ptr<Core::SearchResult>) override {}
  void Finished() override { finished = true; }
};

// After a find all every hit is drawn; the one the view moved to (the selection) in the selection's
// blue and the others in amber, whichever road chose it: a hit of the list, or quick find. A hit
// made invalid (its list cleared, or the text changed) is drawn no more.
TEST(QuickFindOracleTest, TheCurrentHitIsDrawnApartFromTheOtherHits) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder folder;
  const auto path = folder / "Café hits.pdf";
  const std::string content = "BT /F1 24 Tf 72 700 Td (needle) Tj 0 -100 Td (needle) Tj 0 -100 Td (thread) Tj ET";
  KeloTest::WriteFile(
      path,
      KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources "
                          "<< /Font << /F1 3 0 R >> >> /Contents 5 0 R >>",
                          "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"}));
  const auto pages = KeloTest::PdftotextWords(path);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<KeloTest::BoxWord> needles;
  const KeloTest::BoxWord* thread = nullptr;
  for (const auto& word : pages[0]) {
    if (word.text == "needle") needles.push_back(word);
    if (word.text == "thread") thread = &word;
  }
  ASSERT_EQ(needles.size(), 2u);
  ASSERT_TRUE(thread);
  ContentView view(path, 200);
  ASSERT_TRUE(view.loaded);
  view.view->SetTool(View::DocumentView::kHand);
  auto& caret = dynamic_cast<Core::CCaret&>(view.document.GetCaret());
  FindAllDone done;
  ASSERT_TRUE(caret.StartFindAll(L"needle", false, &done));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return done.finished.load(); }));
  const auto hits = caret.GetFindAllResults();
  ASSERT_EQ(hits.size(), 2u);
  const float scale = view.PixelsPerUnit();
  const auto expectCurrent = [&](std::size_t current, const char* road) {
    const KeloTest::PageImage shown = view.ShownPage();
    const std::size_t other = 1 - current;
    EXPECT_GT(TintedShare(shown, needles[current], scale), 0.5) << road;
    EXPECT_EQ(AmberShare(shown, needles[current], scale), 0.0) << road;
    EXPECT_GT(AmberShare(shown, needles[other], scale), 0.5) << road;
    EXPECT_EQ(TintedShare(shown, needles[other], scale), 0.0) << road;
    EXPECT_EQ(AmberShare(shown, *thread, scale) + TintedShare(shown, *thread, scale), 0.0) << road;
  };
  // A hit of the list: the second.
  caret.SelectSearchResult(hits[1]);
  view.view->Invalidate();
  expectCurrent(1, "the list's second hit");
  // Quick find from the top of the page moves to the first.
  {
    KeloTest::ScriptedResponder responder;
    view.tools->QuickFind({L"needle", false});
    ASSERT_TRUE(KeloTest::WaitUntil([&] {
      KeloTest::ProcessEvents();
      return !view.tools->IsQuickFindPending();
    }));
    ASSERT_TRUE(responder.Seen().empty());
  }
  expectCurrent(0, "quick find");
  // The other hit's list gone: only the selection is drawn.
  hits[1]->valid.store(false);
  view.view->Invalidate();
  const KeloTest::PageImage shown = view.ShownPage();
  EXPECT_EQ(AmberShare(shown, needles[1], scale), 0.0);
  EXPECT_GT(TintedShare(shown, needles[0], scale), 0.5);
}

TEST(QuickFindOracleTest, AHitOffTheScreenIsBroughtWhollyIntoViewOnItsOwnPage) {
  KeloTest::ScratchFolder folder;
  const auto path = folder / "Café hits.pdf";
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [4 0 R 5 0 R 6 0 R 7 0 R] /Count 4 >>",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  const std::vector<std::pair<const char*, int>> lines = {
      {"filler", 700}, {"filler", 400}, {"needle", 30}, {"needle", 770}};
  for (std::size_t i = 0; i < lines.size(); ++i)
    bodies.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
        "/Contents " +
        std::to_string(8 + i) + " 0 R >>");
  for (const auto& [word, y] : lines) {
    const std::string content = "BT /F1 12 Tf 72 " + std::to_string(y) + " Td (" + word + ") Tj ET";
    bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  KeloTest::WriteFile(path, KeloTest::BuildPdf(bodies));
  ContentView view(path, 200);
  ASSERT_TRUE(view.loaded);
  view.view->SetTool(View::DocumentView::kHand);
  auto& caret = dynamic_cast<Core::CCaret&>(view.document.GetCaret());
  for (const int page : {3, 4}) {
    KeloTest::ScriptedResponder responder;
    view.tools->QuickFind({L"needle", false});
    ASSERT_TRUE(KeloTest::WaitUntil([&] {
      KeloTest::ProcessEvents();
      return !view.tools->IsQuickFindPending();
    }));
    EXPECT_TRUE(responder.Seen().empty()) << page;
    ASSERT_EQ(caret.GetCurrentPageIndex(), page - 1);
    Math::Point top;
    Math::Point bottom;
    ASSERT_TRUE(caret.GetCaretLine(top, bottom));
    const Math::Point client = view.view->GetClientSize();
    for (const Math::Point& point : {top, bottom}) {
      const Math::Point at = view.view->PageToView(page - 1, point, true);
      EXPECT_GT(at.y, 0.0f) << page;
      EXPECT_LT(at.y, client.y) << page;
    }
    EXPECT_EQ(view.view->FindCurrentPage(), page);
  }
}

}  // namespace
}  // namespace quick_find_oracle_test
