// The search pane over a real document and its caret's find all: as many hits for each word as
// pdftotext and grep -o -i count, the summary row first, a stopped search keeping its hits, no hit
// giving one summary row, a hit of an edited document refused, groups per search; its controls
// inside a narrow pane.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <string>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/text/caret.h"
#include "main/controls/trees/tree_markup.h"
#include "main/panes/lists/search_pane_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace search_pane_view_oracle_test {
namespace {

class DocumentTarget : public Panes::SearchPaneTarget {
 public:
  explicit DocumentTarget(KeloTest::OpenDocument& document) : document_(document) {}
  Core::CCaret* GetCaret() override {
    return document_.IsLoaded() ? dynamic_cast<Core::CCaret*>(&document_.GetCaret()) : nullptr;
  }
  std::wstring GetPathName() override { return L"/samples/outlines.pdf"; }
  int GetPageCount() override { return document_.GetPageCount(); }
  bool IsActive() override { return active; }
  void Activate() override {
    ++activations;
    active = true;
  }
  void ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) override { shown.push_back(result); }
  bool active = true;
  int activations = 0;
  std::vector<std::shared_ptr<Core::SearchResult>> shown;

 private:
  KeloTest::OpenDocument& document_;
};

// Every key is its English text.
std::wstring English(const std::wstring& key) {
  if (key == L"IDS_FIND_RESULT_TRUE") return L" result(s) found";
  if (key == L"IDS_FIND_RESULT_FALSE") return L"No results found for %1%";
  if (key == L"IDS_INVALID_SEARCH_RESULTS") return L"invalid";
  return key;
}

struct Pane {
  Pane() : document(Core::EngineServices()) {
    loaded = document.Load(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
    target = std::make_shared<DocumentTarget>(document);
    Panes::SearchPaneView::Services services;
    services.activeTarget = [this] { return target; };
    services.text = English;
    services.message = [this](const std::wstring& text) { messages.push_back(text); };
    services.redrawViews = [this] { ++redraws; };
    pane = Panes::SearchPaneView::Create(services);
    pane->Resize(300, 700);
    pane->Show();
    KeloTest::ProcessEvents();
  }
  ~Pane() { pane.reset(); }
  // Searches for the text and waits for the end.
  void Search(const std::wstring& text) {
    pane->SetItemText(Panes::SearchPaneView::kEdit, text);
    pane->Click(Panes::SearchPaneView::kNewSearch);
    EXPECT_TRUE(KeloTest::WaitUntil(
        [&] {
          KeloTest::ProcessEvents();
          return !pane->IsSearching();
        },
        std::chrono::seconds(60)));
  }
  // The rows under the last group.
  std::vector<Panes::SearchPaneView::Node*> LastGroup() {
    std::vector<Panes::SearchPaneView::Node*> rows;
    Panes::SearchPaneView::Node* group = pane->GetStore().GetRoot()->GetLastChild();
    for (Panes::SearchPaneView::Node* row = group ? group->GetFirstChild() : nullptr; row; row = row->GetNext())
      rows.push_back(row);
    return rows;
  }
  int Groups() {
    int n = 0;
    for (auto* row = pane->GetStore().GetRoot()->GetFirstChild(); row; row = row->GetNext()) ++n;
    return n;
  }

  KeloTest::OpenDocument document;
  bool loaded = false;
  std::shared_ptr<DocumentTarget> target;
  std::vector<std::wstring> messages;
  int redraws = 0;
  std::shared_ptr<Panes::SearchPaneView> pane;
};

// pdftotext's text of the sample, counted as grep -o -i counts.
int GrepCount(const std::string& text, const std::string& word) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  int count = 0;
  for (auto at = lower.find(word); at != std::string::npos; at = lower.find(word, at + word.size())) ++count;
  return count;
}

TEST(SearchPaneViewOracleTest, EveryWordHasAsManyHitsAsPdftotextAndGrepFindWithTheSummaryFirst) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  KELO_REQUIRE_TOOL("pdftotext");
  const auto extracted =
      KeloTest::RunTool("pdftotext", {KeloTest::SamplePath("pdftex-outlines-labels.pdf").string(), "-"});
  Pane s;
  ASSERT_TRUE(s.loaded);
  const std::vector<std::string> words = {"mime", "type", "database", "magic", "card32",
                                          "text", "this", "that",     "are",   "not"};
  for (const std::string& word : words) {
    const int expected = GrepCount(extracted.output, word);
    ASSERT_GT(expected, 0) << word;
    s.Search(std::wstring(word.begin(), word.end()));
    const auto rows = s.LastGroup();
    ASSERT_FALSE(rows.empty()) << word;
    const auto* summary = dynamic_cast<Panes::SearchPaneView::SearchInfoTreeItem*>(rows.front()->GetValue().get());
    ASSERT_NE(summary, nullptr) << word;
    EXPECT_EQ(static_cast<int>(rows.size()) - 1, expected) << word;
    EXPECT_EQ(summary->GetText(), std::to_wstring(expected) + L"  result(s) found") << word;
    // A hit shows the match in bold between the text around it.
    const auto* hit = dynamic_cast<Panes::SearchPaneView::SearchResultTreeItem*>(rows[1]->GetValue().get());
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetText().find(L"{\\b "), std::wstring::npos);
    // The tree draws the marks as bold, so the row reads as plain text with the match in bold.
    EXPECT_TRUE(s.pane->GetTree().markupText);
    const Controls::TreeMarkup shown = Controls::TreeMarkup::Split(hit->GetText());
    EXPECT_TRUE(shown.hasBold);
    std::wstring bold = shown.bold;
    for (wchar_t& c : bold) c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_EQ(bold, std::wstring(word.begin(), word.end()));
    EXPECT_EQ(shown.Plain().find(L"{\\b"), std::wstring::npos);
  }
  // One group per search, the earlier ones closed.
  EXPECT_EQ(s.Groups(), static_cast<int>(words.size()));
  EXPECT_FALSE(s.pane->GetStore().GetRoot()->GetFirstChild()->GetValue()->IsExpanded());
  EXPECT_TRUE(s.pane->GetStore().GetRoot()->GetLastChild()->GetValue()->IsExpanded());
}

// Clear All takes the hits out of the views too: each becomes invalid, so the views, which are
// redrawn, draw them no more.
TEST(SearchPaneViewOracleTest, ClearAllInvalidatesTheHitsAndRedrawsTheViews) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  Pane s;
  ASSERT_TRUE(s.loaded);
  s.Search(L"the");
  std::vector<std::shared_ptr<Core::SearchResult>> hits;
  for (Panes::SearchPaneView::Node* row : s.LastGroup())
    if (const auto* hit = dynamic_cast<const Panes::SearchPaneView::SearchResultTreeItem*>(row->GetValue().get()))
      hits.push_back(hit->GetResult());
  ASSERT_FALSE(hits.empty());
  for (const auto& hit : hits) ASSERT_TRUE(hit->IsValid());
  s.pane->Click(Panes::SearchPaneView::kClearAll);
  EXPECT_EQ(s.Groups(), 0);
  for (const auto& hit : hits) EXPECT_FALSE(hit->IsValid());
  EXPECT_EQ(s.redraws, 1);
}

TEST(SearchPaneViewOracleTest, NoHitGivesOneSummaryRowAndStopKeepsTheHitsFound) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  Pane s;
  ASSERT_TRUE(s.loaded);
  s.Search(L"qqzzqq");
  auto rows = s.LastGroup();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->GetValue()->GetText(), L"No results found for \"qqzzqq\"");

  // Stopped at once: whatever was found stays, counted by the summary.
  s.pane->SetItemText(Panes::SearchPaneView::kEdit, L"the");
  s.pane->Click(Panes::SearchPaneView::kNewSearch);
  ASSERT_TRUE(s.pane->IsSearching());
  s.pane->Click(Panes::SearchPaneView::kStop);
  EXPECT_FALSE(s.pane->IsSearching());
  KeloTest::ProcessEvents();
  rows = s.LastGroup();
  ASSERT_FALSE(rows.empty());
  const int hits = static_cast<int>(rows.size()) - 1;
  EXPECT_EQ(rows[0]->GetValue()->GetText(),
            hits ? std::to_wstring(hits) + L"  result(s) found" : std::wstring(L"No results found for \"the\""));
  EXPECT_FALSE(dynamic_cast<Core::CCaret&>(s.document.GetCaret()).IsFindAllRunning());
}

TEST(SearchPaneViewOracleTest, AHitIsShownInItsDocumentAndRefusedOnceTheDocumentChanged) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  Pane s;
  ASSERT_TRUE(s.loaded);
  s.Search(L"magic");
  auto rows = s.LastGroup();
  ASSERT_GE(rows.size(), 3u);
  // Another document is active: its window comes first.
  s.target->active = false;
  s.pane->GetTree().SelectItem(rows[1]);
  EXPECT_EQ(s.target->activations, 1);
  ASSERT_EQ(s.target->shown.size(), 1u);
  EXPECT_EQ(s.target->shown[0]->match, L"magic");
  EXPECT_TRUE(s.messages.empty());
  // The summary row does nothing.
  s.pane->GetTree().SelectItem(rows[0]);
  EXPECT_EQ(s.target->shown.size(), 1u);
  // An edit makes the hits void.
  dynamic_cast<Core::CCaret&>(s.document.GetCaret()).ResetSearchState();
  s.pane->GetTree().SelectItem(rows[2]);
  EXPECT_EQ(s.target->shown.size(), 1u);
  EXPECT_EQ(s.messages, std::vector<std::wstring>{L"invalid"});
  // The document's view closes: its groups go.
  s.pane->RemoveDocument(s.target.get());
  EXPECT_EQ(s.Groups(), 0);
}

// The program's panes open 200 pixels wide: both buttons show whole there, and take their own
// width again in a wider pane.
TEST(SearchPaneViewOracleTest, TheButtonsFitANarrowPane) {
  Panes::SearchPaneView::Services services;
  services.text = English;
  const auto pane = Panes::SearchPaneView::Create(services);
  pane->Show();
  const auto buttons = [&](int width) {
    pane->Resize(width, 500);
    KeloTest::ProcessEvents();
    return std::pair{pane->ItemRect(Panes::SearchPaneView::kNewSearch),
                     pane->ItemRect(Panes::SearchPaneView::kClearAll)};
  };
  const auto [wideNew, wideClear] = buttons(400);
  const auto [narrowNew, narrowClear] = buttons(200);
  const int client = pane->ClientRect().right;
  EXPECT_LE(narrowClear.right, client) << "Clear All runs past the pane";
  EXPECT_LT(narrowNew.right, narrowClear.left);
  EXPECT_GT(narrowNew.right - narrowNew.left, 60);
  const auto [againNew, againClear] = buttons(400);
  EXPECT_EQ(againNew.right - againNew.left, wideNew.right - wideNew.left);
  EXPECT_EQ(againClear.right - againClear.left, wideClear.right - wideClear.left);
}

}  // namespace
}  // namespace search_pane_view_oracle_test
