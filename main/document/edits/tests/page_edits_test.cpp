// The page edits on a real document: each change is one undo step that its owner hears of once,
// with whether the views' annotation objects must go; a refused or empty change records nothing
// and tells nobody; the steps that change the page list tell the owner again when they are undone.

#include "main/document/edits/page_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "main/document/edits/document_events.h"
#include "main/document/edits/edited_document.h"
#include "testing/open_document.h"
#include "testing/samples.h"

namespace page_edits_test {
namespace {

constexpr const char* kSample = "pdftex-outlines-labels.pdf";
// Page indices start at 0, so 0 to 16 are valid and 17 is already past the end.
constexpr int kSamplePages = 17;

// The owner of the document: it writes down what the edits tell it.
class RecordingOwner : public Documents::Edits::EditedDocument {
 public:
  explicit RecordingOwner(Core::Document& document) : document_(document) {}

  // With loaded set to false the edits get no document, while the test can still read the real one
  // to see that it stayed untouched.
  Core::Document* GetEditedDocument() override { return loaded ? &document_ : nullptr; }
  void ClearSelections() override { told.push_back("clear"); }
  void NotifyPagesChanged(bool annotationsDropped) override {
    told.push_back(annotationsDropped ? "pages, annotations dropped" : "pages");
  }
  void NotifyAnnotationsChanged(bool dropped) override {
    told.push_back(dropped ? "annotations, dropped" : "annotations");
  }
  std::function<void()> AnnotationsRefresh(bool dropped) override {
    // Nothing is noted until the returned function is called, and each call adds one entry. These
    // go to a list of their own, so the rows that compare told do not see them. The function holds
    // a pointer to this owner and may be called only while the owner lives.
    return [this, dropped] { refreshes.push_back(dropped); };
  }
  void RunWithProgress(ObserverGUI::ProgressModel&, ObserverGUI::Future&, const std::wstring&,
                       const std::function<void()>& job) override {
    // Noted before the job runs, so "progress" stands ahead of whatever the job itself reports.
    // The job runs at once on the calling thread, and the change is complete when this returns.
    told.push_back("progress");
    job();
  }

  bool loaded = true;
  std::vector<std::string> told;
  std::vector<bool> refreshes;

 private:
  Core::Document& document_;
};

int Rotation(Core::Document& document, int index) {
  return dynamic_cast<Core::Page*>(document.GetPage(index))->GetRotation();
}

TEST(PageEditsOracleTest, EachChangeIsOneStepTheOwnerHearsOf) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  using Edit = std::function<bool(Documents::Edits::PageEdits&)>;
  struct Row {
    const char* name;
    Edit edit;
    bool changed;
    // The exact calls in order. A change that is refused may still have cleared the selections:
    // moving nothing or rotating to the present angle tells "clear" and records no step, while
    // deleting every page tells nothing at all.
    std::vector<std::string> told;
    int pages;  // the page count after the edit
  };
  std::vector<unsigned> every;
  // All the indices from 0 to 16: deleting them would leave no page, which the edit refuses.
  for (unsigned i = 0; i < kSamplePages; ++i) every.push_back(i);
  const Row rows[] = {
      {"delete two pages, one named twice",
       [](auto& e) {
         // Page 1 counts once although it is named twice, so 17 pages become 15 and not 14.
         return e.Delete({1, 4, 1});
       },
       true,
       {"clear", "pages, annotations dropped"},
       kSamplePages - 2},
      {"delete every page", [&](auto& e) { return e.Delete(every); }, false, {}, kSamplePages},
      {"delete pages past the end",
       [](auto& e) {
         return e.Delete({40, 41});
       },
       false,
       {},
       kSamplePages},
      {"move",
       [](auto& e) {
         return e.Move({4, 5}, 0);
       },
       true,
       {"clear", "pages, annotations dropped"},
       kSamplePages},
      {"move after a page past the end", [](auto& e) { return e.Move({1}, kSamplePages); }, false, {}, kSamplePages},
      {"move nothing", [](auto& e) { return e.Move({}, 3); }, false, {"clear"}, kSamplePages},
      {"rotate",
       [](auto& e) {
         // The page list stays as it is, yet the annotation objects must go, unlike after a new
         // background or new margins.
         return e.Rotate({1, 3}, 90);
       },
       true,
       {"clear", "pages, annotations dropped"},
       kSamplePages},
      {"rotate to the angle the page has", [](auto& e) { return e.Rotate({1}, 0); }, false, {"clear"}, kSamplePages},
      {"background", [](auto& e) { return e.SetBackground({0}, 0x0000FF); }, true, {"clear", "pages"}, kSamplePages},
      {"background past the end",
       [](auto& e) { return e.SetBackground({99}, 0x0000FF); },
       false,
       {"clear"},
       kSamplePages},
      // The tools hand their step to the edits, which record it once.
      {"content margins",
       [](auto& e) {
         return e.FitMargins({0}, {200, 200, 200, 200});
       },
       true,
       {"clear", "pages"},
       kSamplePages},
      {"page numbers",
       [](auto& e) {
         // Index 99 does not exist, but the two valid pages are enough for the edit to go through
         // as one step. With 99 alone, in the row below, nothing is recorded. Neither row clears
         // the selections.
         return e.InsertNumbers({0, 1, 99}, {});
       },
       true,
       {"pages"},
       kSamplePages},
      {"page numbers past the end", [](auto& e) { return e.InsertNumbers({99}, {}); }, false, {}, kSamplePages},
      {"size of two pages",
       [](auto& e) {
         // SetSize has no result to hand on, so the lambda returns true itself. What proves this
         // row is the list of calls and the history: two pages resized, but one progress run and
         // one step. The callback answers in place of the user.
         e.SetSize({0, 1}, Math::Point(595, 842),
                   [](const std::wstring&, bool) { return Tools::PageSizeSetup::Answer::kChangeAll; });
         return true;
       },
       true,
       {"clear", "progress", "pages, annotations dropped"},
       kSamplePages},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row loads the sample afresh, so page counts and angles always start from the same
    // state.
    KeloTest::OpenDocument document(Core::EngineServices());
    ASSERT_TRUE(document.Load(sample));
    RecordingOwner owner(document);
    Documents::Edits::PageEdits edits(owner);
    // Taken after loading, so the check below counts only what the edit recorded: one step more
    // for a change, none for a refusal.
    const int steps = document.GetActionHistory().GetLast();
    EXPECT_EQ(row.edit(edits), row.changed);
    EXPECT_EQ(owner.told, row.told);
    EXPECT_EQ(document.GetPageCount(), row.pages);
    EXPECT_EQ(document.GetActionHistory().GetLast(), steps + (row.changed ? 1 : 0));
  }
}

TEST(PageEditsOracleTest, NothingChangesBeforeTheDocumentHasLoaded) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(sample));
  RecordingOwner owner(document);
  // The document itself is loaded; only the owner withholds it. This is what lets the checks at
  // the end read its page count and rotation.
  owner.loaded = false;
  Documents::Edits::PageEdits edits(owner);
  EXPECT_FALSE(edits.Delete({1}));
  EXPECT_FALSE(edits.Rotate({1}, 90));
  EXPECT_FALSE(edits.FitMargins({1}, {72, 72, 72, 72}));
  // There is no result to check here. That told stays empty shows that not even the selections
  // were cleared and no progress run was started.
  edits.SetSize({1, 2}, Math::Point(595, 842),
                [](const std::wstring&, bool) { return Tools::PageSizeSetup::Answer::kYes; });
  EXPECT_TRUE(owner.told.empty());
  EXPECT_EQ(document.GetPageCount(), kSamplePages);
  EXPECT_EQ(Rotation(document, 1), 0);
}

TEST(PageEditsOracleTest, UndoingAChangeOfThePageListTellsTheOwnerAgain) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(sample));
  RecordingOwner owner(document);
  Documents::Edits::PageEdits edits(owner);
  // The deletion leaves 16 pages and the move keeps that number, so the count returns to 17 only
  // once both steps are undone, the move first.
  ASSERT_TRUE(edits.Delete({2}));
  ASSERT_TRUE(edits.Move({0}, 3));
  // Applying the steps has already called the refresh, so this count is the baseline: only entries
  // beyond it come from the undos.
  const std::size_t applied = owner.refreshes.size();
  EXPECT_GT(applied, 0u);
  document.GetActionHistory().Undo(&document);
  document.GetActionHistory().Undo(&document);
  EXPECT_EQ(document.GetPageCount(), kSamplePages);
  ASSERT_GT(owner.refreshes.size(), applied);
  // Both drop the views' annotation objects: their pages are other pages now.
  for (const bool dropped : owner.refreshes) EXPECT_TRUE(dropped);
}

// A view observes the document's events and hears each change once, until it removes itself.
class CountingObserver : public Documents::Edits::DocumentObserver {
 public:
  void OnPagesChanged(const Documents::Edits::PagesChangedEvent& event) override {
    heard.push_back(event.annotationsDropped ? "pages, dropped" : "pages");
  }
  void OnAnnotationsChanged(const Documents::Edits::AnnotationsChangedEvent& event) override {
    heard.push_back(event.dropped ? "annotations, dropped" : "annotations");
  }
  std::vector<std::string> heard;
};

TEST(DocumentEventsTest, EveryObserverHearsEachChangeOnceUntilItIsRemoved) {
  Documents::Edits::DocumentEvents events;
  CountingObserver first, second;
  events.AddObserver(&first);
  // Adding the same observer again must not double what it hears: first ends up with one entry for
  // each event, not two.
  events.AddObserver(&first);
  events.AddObserver(&second);
  // The events carry no document here, since the observers read only the flag.
  events.FirePagesChanged(Documents::Edits::PagesChangedEvent(nullptr, true));
  // Removed between the two events, so second keeps the first one it heard and misses the other.
  events.RemoveObserver(&second);
  events.FireAnnotationsChanged(Documents::Edits::AnnotationsChangedEvent(nullptr, false));
  EXPECT_EQ(first.heard, (std::vector<std::string>{"pages, dropped", "annotations"}));
  EXPECT_EQ(second.heard, (std::vector<std::string>{"pages, dropped"}));
}

}  // namespace
}  // namespace page_edits_test
