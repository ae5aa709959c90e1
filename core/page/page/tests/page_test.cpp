/*
 * Drives single pages of a small fixture document through loading, unloading, changing and
 * committing, with a fake parser in place of the real one. Tests mostly call Load directly and
 * then look at the page's state, content, repository, annotations and leaf; parse counts show
 * whether a call really read the page. Some open a second document with their own annotation
 * factory or header and footer manager. Content is touched under a ContentLock, and a change has
 * to be marked with SetModified before CommitContent writes it.
 */
#include "core/page/page/page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>

#include "core/content/elements/mp_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/document/document/repository.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/page/page/page_annotations.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace page_test {
namespace {

using Core::Page;
using PageTest::ContentNumber;

class PageObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes());
    document_ = PageTest::OpenWithPages(folder_ / "fixture.pdf", parser_.Support());
  }
  Page& PageAt(int index) { return PageTest::PageOf(*document_, index); }
  // Takes the content lock just for the count, so the number may be out of date by the time the
  // caller uses it if another thread changes the page.
  std::size_t ContentCount(Page& page) {
    Page::ContentLock hold(page);
    return hold.GetContent().GetCount();
  }
  std::shared_ptr<Core::Resource> Font(Page& page) { return page.GetRepository().GetResource("F1", Core::ERK_Font); }
  std::int32_t FontUses(Page& page) {
    const auto font = Font(page);
    return font ? document_->GetRepository()->GetUseCount(font) : -2;
  }

  // Members are destroyed in reverse order: the document goes first, then the parser whose support
  // it was given, and the folder holding its file last.
  KeloTest::ScratchFolder folder_{"kelo_page_"};
  PageTest::FakeParser parser_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(PageObjectTest, LoadingAndUnloadingKeepStateContentResourcesAndAnnotationsInStep) {
  struct Case {
    const char* name;
    bool unloadAnnotations;
    bool annotationsAfterUnload;
  };
  const Case cases[] = {{"unload with annotations", true, false}, {"unload keeping annotations", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page& page = PageAt(PageTest::kPlain);
    EXPECT_FALSE(page.IsLoaded());
    page.Load();
    // The second call finds the page loaded and must not parse again. Over both cases there are
    // four Load calls but two parses, which the count at the end checks.
    page.Load();
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_TRUE(page.WasLoadedOnce());
    EXPECT_EQ(ContentCount(page), 2u);
    EXPECT_EQ(page.GetRepository().GetEntries(Core::ERK_Font).size(), 1u);
    EXPECT_TRUE(page.GetAnnotations().IsLoaded());

    page.Unload(c.unloadAnnotations);
    EXPECT_EQ(page.GetLoadState(), Page::kNotLoaded);
    EXPECT_EQ(ContentCount(page), 0u);
    EXPECT_TRUE(page.GetRepository().GetEntries(Core::ERK_Font).empty());
    // The flag given to Unload decides just the fate of the annotations; content and resources are
    // dropped in both cases.
    EXPECT_EQ(page.GetAnnotations().IsLoaded(), c.annotationsAfterUnload);
    // Unloading again changes nothing.
    page.Unload(c.unloadAnnotations);
    EXPECT_EQ(page.GetLoadState(), Page::kNotLoaded);
  }
  EXPECT_EQ(parser_.Parses()[ContentNumber(PageTest::kPlain)], 2) << "one parse per load, none for a loaded page";
}

TEST_F(PageObjectTest, ResourceUsesBalanceOverLoadsAndUnloads) {
  Page& first = PageAt(PageTest::kPlain);
  Page& second = PageAt(PageTest::kTurned90);
  first.Load();
  second.Load();
  // The font is held here because the page's repository is empty after unloading and could no
  // longer supply it for the count.
  const auto font = first.GetRepository().GetEntries(Core::ERK_Font).at("F1");
  EXPECT_EQ(font, second.GetRepository().GetEntries(Core::ERK_Font).at("F1")) << "one shared font";
  const auto uses = [&] { return document_->GetRepository()->GetUseCount(font); };
  const std::int32_t bothLoaded = uses();
  // Several rounds make a small imbalance visible: a use leaked per reload would push the count
  // one higher each time.
  for (int round = 0; round < 3; ++round) {
    first.Unload(true);
    EXPECT_EQ(uses(), bothLoaded - 1);
    first.Load();
    EXPECT_EQ(uses(), bothLoaded);
  }
  first.Unload(true);
  second.Unload(true);
  // With both pages unloaded no use may remain; zero or anything below is accepted.
  EXPECT_LE(uses(), 0);
}

// The names of an unloaded page are read from its leaf by the next load, whatever the leaf
// holds by then; the page keeps no copy of them meanwhile.
TEST_F(PageObjectTest, AnUnloadedPageKeepsNoCopyOfItsResourcesAndReadsThemAgain) {
  struct Case {
    const char* name;
    bool leafLosesResources;
    std::size_t fontsAfterReload;
  };
  const Case cases[] = {{"leaf unchanged", false, 1u}, {"leaf without resources", true, 0u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own page, so removing the resources from one leaf does not disturb the
    // other case.
    Page& page = PageAt(c.leafLosesResources ? PageTest::kTurned90 : PageTest::kPlain);
    page.Load();
    EXPECT_NE(page.GetRepository().GetResourcesDictionary(), nullptr);
    EXPECT_EQ(page.GetRepository().GetEntries(Core::ERK_Font).size(), 1u);
    page.Unload(true);
    EXPECT_EQ(page.GetRepository().GetResourcesDictionary(), nullptr);
    EXPECT_EQ(Font(page), nullptr) << "nothing resolves on an unloaded page";
    EXPECT_TRUE(page.GetRepository().GetEntries(Core::ERK_Font).empty());
    // The leaf changes while the page is unloaded. A kept copy would still yield one font after
    // the next load; reading the leaf again yields none.
    if (c.leafLosesResources) page.GetLeaf().SetResources(nullptr);
    page.Load();
    EXPECT_EQ(page.GetRepository().GetEntries(Core::ERK_Font).size(), c.fontsAfterReload);
    EXPECT_EQ(Font(page) != nullptr, c.fontsAfterReload > 0);
    page.Unload(true);
  }
}

// Most pages of a long document are never asked for their annotations: none is made for them,
// and a save leaves their /Annots as they are.
TEST_F(PageObjectTest, AnAnnotationListIsMadeOnlyWhenAskedFor) {
  // The factory goes to document_, a fixture member that outlives this test body, so the counter
  // is shared with it and not captured by reference.
  auto made = std::make_shared<int>(0);
  Core::PageSupport support = parser_.Support();
  support.createAnnotations = [made](Page&) -> std::unique_ptr<Core::IPageAnnotations> {
    ++*made;
    return std::make_unique<Core::NoPageAnnotations>();
  };
  document_ = PageTest::OpenWithPages(folder_ / "fixture.pdf", std::move(support));
  Page& page = PageAt(PageTest::kPlain);
  // Passing false loads the page without its annotations. Neither this nor the unload and commit
  // that follow may call the factory.
  page.Load(false);
  page.Unload(true);
  page.CommitAnnotations();
  EXPECT_EQ(*made, 0);
  page.Load();
  EXPECT_TRUE(page.GetAnnotations().IsLoaded());
  page.Unload(true);
  EXPECT_FALSE(page.GetAnnotations().IsLoaded());
  EXPECT_EQ(*made, 1) << "one list for the life of the page";
  // Asking is enough to have a list made, even for a page that was never loaded: the list exists
  // but is not loaded, and the counter goes from 1 to 2.
  EXPECT_EQ(PageAt(PageTest::kTurned90).GetAnnotations().IsLoaded(), false);
  EXPECT_EQ(*made, 2);
}

TEST_F(PageObjectTest, AParseThatBreaksOffKeepsTheElementsBeforeIt) {
  parser_.BreakOn(ContentNumber(PageTest::kBroken));
  Page& page = PageAt(PageTest::kBroken);
  page.Load();
  EXPECT_TRUE(page.IsLoaded());
  // The intact page yields two elements, this one just the first. The test stops here on any other
  // count, since GetChild(0) below needs an element to exist.
  ASSERT_EQ(ContentCount(page), 1u);
  Page::ContentLock hold(page);
  EXPECT_EQ(static_cast<Core::MPElement*>(hold.GetContent().GetChild(0))->GetTag(), "Parsed");
}

// Unlike a parse that breaks off, which still leaves the page loaded, a logic error passes through
// Load. The state goes back to kNotLoaded, so a later Load can try again.
TEST_F(PageObjectTest, AFailureOtherThanParsingReachesTheCallerAndLeavesThePageUnloaded) {
  parser_.ThrowLogicErrorOn(ContentNumber(PageTest::kPlain));
  Page& page = PageAt(PageTest::kPlain);
  EXPECT_THROW(page.Load(), std::logic_error);
  EXPECT_EQ(page.GetLoadState(), Page::kNotLoaded);
  // The load lock was released: another thread can take it.
  std::thread other([&] { Page::LoadLockGuard hold(page); });
  // If the lock were still held, this join would wait without end; no expectation would report it.
  other.join();
}

TEST_F(PageObjectTest, SetModifiedNeverClearsTheMark) {
  struct Case {
    bool before;
    bool flag;
    bool after;
  };
  // The third row is the point of the test: a marked page given false stays marked.
  const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
  for (const Case& c : cases) {
    // A new page over the same leaf for each case, because a mark set in one case could not be
    // cleared for the next through SetModified.
    Page page(&PageAt(PageTest::kPlain).GetLeaf(), *document_);
    if (c.before) page.SetModified(true);
    page.SetModified(c.flag);
    EXPECT_EQ(page.IsModified(), c.after);
  }
}

TEST_F(PageObjectTest, CommittingWritesANewContentStreamOnlyForAModifiedPage) {
  Page& page = PageAt(PageTest::kPlain);
  page.Load();
  const auto contentsNumber = [&] {
    // The cast is unchecked and relies on the leaf's contents being a single reference, as they
    // are in the fixture.
    return static_cast<const Core::PDFObjectReference*>(page.GetLeaf().GetContents())->GetNumber();
  };
  page.CommitContent();
  EXPECT_EQ(contentsNumber(), ContentNumber(PageTest::kPlain)) << "an unmodified page keeps its stream";

  {
    Page::ContentLock hold(page);
    // The sequence takes ownership of the element. The lock covers just this edit and is released
    // before the commit.
    hold.GetContent().Append(std::make_unique<Core::MPElement>("Added"));
  }
  page.SetModified(true);
  page.CommitContent();
  EXPECT_FALSE(page.IsModified());
  // The leaf now refers to another object; the modified page did not keep its old stream number.
  EXPECT_NE(contentsNumber(), ContentNumber(PageTest::kPlain));
  EXPECT_EQ(page.GetLeaf().GetContents()->GetType(), Core::EPOT_Reference);
}

TEST_F(PageObjectTest, APageWithoutContentsWritesWhatIsPlacedOnIt) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // The page object has no /Contents entry, so the commit has no stream to replace and must give
  // the leaf its first one.
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  // /Size is one more than the highest object number: objects 0 to 3 make 4.
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  KeloTest::WriteFile(folder_ / "bare.pdf", pdf.Bytes());
  const auto bare = PageTest::OpenWithPages(folder_ / "bare.pdf", parser_.Support());
  Page& page = PageTest::PageOf(*bare, 0);
  page.Load();
  {
    Page::ContentLock hold(page);
    hold.GetContent().Append(std::make_unique<Core::MPElement>("Added"));
  }
  page.SetModified(true);
  page.CommitContent();
  ASSERT_NE(page.GetLeaf().GetContents(), nullptr);
  EXPECT_EQ(page.GetLeaf().GetContents()->GetType(), Core::EPOT_Reference);
  EXPECT_FALSE(page.IsModified());
}

TEST_F(PageObjectTest, APageWithoutParserNeverRewritesItsContent) {
  // Built without the document's page support, so no content parser.
  Page page(&PageAt(PageTest::kPlain).GetLeaf(), *document_);
  page.Load();
  EXPECT_TRUE(page.IsLoaded());
  page.SetModified(true);
  // Without a parser the page never turned its stream into elements, so writing elements back
  // would lose the real content. The page is marked modified, and its leaf must still refer to the
  // old stream.
  page.CommitContent();
  EXPECT_EQ(static_cast<const Core::PDFObjectReference*>(page.GetLeaf().GetContents())->GetNumber(),
            ContentNumber(PageTest::kPlain));
}

TEST_F(PageObjectTest, HeadersAndFootersHearOfEachLoadAndWriteIntoCommittedContent) {
  class CountingColontitles : public Core::IPageColontitles {
   public:
    void OnPageLoaded(Page& page) override {
      // OnPageLoaded may be called for a page that was loaded before. TakeLoadNotice answers true
      // once per real load, so repeated calls are not counted.
      if (page.TakeLoadNotice()) ++loads;
    }
    void WriteToPageContent(Page&, Core::OutputBuffer& out) override {
      ++writes;
      // MP marks a point in a content stream and draws nothing, so the appended line is valid
      // content.
      out.WriteString("/Footer MP\n");
    }
    int loads = 0;
    int writes = 0;
  };
  auto colontitles = std::make_shared<CountingColontitles>();
  const auto document = PageTest::OpenWithPages(folder_ / "fixture.pdf", parser_.Support(), colontitles);
  Page& page = PageTest::PageOf(*document, PageTest::kPlain);
  page.Load();
  page.Load();
  page.Unload(true);
  page.Load();
  // Three Load calls, but the second found the page loaded: two loads are heard.
  EXPECT_EQ(colontitles->loads, 2);
  page.SetModified(true);
  page.CommitContent();
  EXPECT_EQ(colontitles->writes, 1);
}

TEST_F(PageObjectTest, ALoadThatFindsThePageLoadedReturnsOnceTheLoaderThreadHasToldTheManager) {
  // Hears loads under its lock, as the document's manager does; the loader thread's hearing waits
  // at a gate, so the page reads as loaded while its load is not heard yet.
  class GatedColontitles : public Core::IPageColontitles {
   public:
    void OnPageLoaded(Page& page) override {
      // The arrival is counted before hearing_ is taken; otherwise a caller waiting at that lock
      // could not be seen by the test.
      Change([&] { ++arrivals_; });
      std::lock_guard<std::mutex> hearing(hearing_);
      // The loader thread takes the notice and stays at the gate holding hearing_. The direct load
      // gets the lock after that, finds the notice gone and returns, by which time heard_ is
      // already true.
      if (!page.TakeLoadNotice()) return;
      Change([&] { hearingStarted_ = true; });
      Wait([&] { return open_; });
      Change([&] { heard_ = true; });
    }
    void WriteToPageContent(Page&, Core::OutputBuffer&) override {}
    bool WaitForHearing() {
      return Wait([&] { return hearingStarted_; });
    }
    bool WaitForArrivals(int count) {
      return Wait([&] { return arrivals_ >= count; });
    }
    void Open() {
      Change([&] { open_ = true; });
    }
    bool Heard() {
      std::lock_guard<std::mutex> hold(state_);
      return heard_;
    }

   private:
    // Flags change under state_, and waiters are woken after it is released so that they can take
    // it at once.
    void Change(const std::function<void()>& change) {
      {
        std::lock_guard<std::mutex> hold(state_);
        change();
      }
      changed_.notify_all();
    }
    // Testing the condition under the lock covers both a change made before the wait began and a
    // wakeup without cause. The result is false if ten seconds pass first.
    bool Wait(const std::function<bool()>& ready) {
      std::unique_lock<std::mutex> hold(state_);
      return changed_.wait_for(hold, std::chrono::seconds(10), ready);
    }
    std::mutex hearing_;
    // Separate from hearing_, which stays locked during the whole wait at the gate; the test must
    // still be able to read and change the flags meanwhile.
    std::mutex state_;
    std::condition_variable changed_;
    int arrivals_ = 0;
    bool hearingStarted_ = false;
    bool open_ = false;
    bool heard_ = false;
  };
  auto colontitles = std::make_shared<GatedColontitles>();
  const auto document = PageTest::OpenWithPages(folder_ / "fixture.pdf", parser_.Support(), colontitles);
  // Declared after the document and so destroyed before it: if an assertion leaves the test early,
  // the gate opens before closing the document has to wait for the loader thread.
  struct OpenAtEnd {
    GatedColontitles& gate;
    ~OpenAtEnd() { gate.Open(); }
  } openAtEnd{*colontitles};
  Page& page = PageTest::PageOf(*document, PageTest::kPlain);
  page.RequestLoad();
  ASSERT_TRUE(colontitles->WaitForHearing());
  // The page already reads as loaded although the manager is still at the gate, which is the
  // moment the direct load has to handle.
  ASSERT_TRUE(page.IsLoaded());
  auto direct = std::async(std::launch::async, [&] {
    page.Load();
    return colontitles->Heard();
  });
  // The direct load asks the manager, and waits at its lock while the loader thread hears.
  EXPECT_TRUE(colontitles->WaitForArrivals(2));
  colontitles->Open();
  ASSERT_EQ(direct.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(direct.get()) << "returned before the load was heard";
  // The direct load waited for the hearing but did not parse the page a second time.
  EXPECT_EQ(parser_.Parses()[ContentNumber(PageTest::kPlain)], 1);
}

TEST_F(PageObjectTest, InvalidatingDropsTheRenderState) {
  Page& page = PageAt(PageTest::kPlain);
  EXPECT_FALSE(page.IsRendered());
  // Called on a page that was never rendered, this must leave the state at kNotRendered.
  page.Invalidate();
  EXPECT_EQ(page.GetRenderState(), Page::kNotRendered);
}

}  // namespace
}  // namespace page_test
