#include "core/page/page/page_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace page_loader_test {
namespace {

using Core::Page;
using PageTest::ContentNumber;
using namespace std::chrono_literals;

// Long enough never to run out on a loaded machine; only a fault makes a test wait for it.
constexpr auto kBound = 10s;

class PageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core::PageLockOrder::SetEnabled(true);
    Core::PageLockOrder::SetViolationHandler([this](const std::string& message) {
      std::lock_guard<std::mutex> hold(lock_);
      violations_.push_back(message);
    });
    KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes());
    Open();
  }
  void TearDown() override {
    parser_->OpenGate();
    document_.reset();
    Core::PageLockOrder::SetViolationHandler(nullptr);
    Core::PageLockOrder::SetEnabled(false);
    for (const std::string& violation : violations_) ADD_FAILURE() << violation;
  }
  // A fresh document over the fixture, with the parser's gate open.
  void Open() {
    if (parser_) parser_->OpenGate();
    document_.reset();
    parser_ = std::make_unique<PageTest::FakeParser>();
    {
      std::lock_guard<std::mutex> hold(lock_);
      order_.clear();
    }
    document_ = PageTest::OpenWithPages(folder_ / "fixture.pdf", parser_->Support());
    loader_ = dynamic_cast<Core::PageLoader*>(document_->GetPageLoader());
    ASSERT_NE(loader_, nullptr);
    indexes_.clear();
    for (int i = 0; i < document_->GetPageCount(); ++i) indexes_[document_->GetPage(i)] = i;
    loader_->SetListener([this](Page& page, bool loaded) {
      std::lock_guard<std::mutex> hold(lock_);
      order_.push_back({indexes_.at(&page), loaded});
    });
  }
  Page& PageAt(int index) { return PageTest::PageOf(*document_, index); }
  std::vector<std::pair<int, bool>> Order() {
    std::lock_guard<std::mutex> hold(lock_);
    return order_;
  }
  // Starts the loader on the page and holds it inside its parse.
  void HoldLoaderIn(int index) {
    parser_->CloseGate(ContentNumber(index));
    PageAt(index).RequestLoad();
    ASSERT_TRUE(parser_->WaitForArrival(kBound));
  }
  bool WaitIdle() {
    for (int i = 0; i < document_->GetPageCount(); ++i) {
      if (!loader_->WaitUntilSettled(PageAt(i), kBound)) return false;
    }
    return loader_->WaitUntilIdle(kBound);
  }

  KeloTest::ScratchFolder folder_{"kelo_page_loader_"};
  std::unique_ptr<PageTest::FakeParser> parser_ = std::make_unique<PageTest::FakeParser>();
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Core::PageLoader* loader_ = nullptr;
  std::map<const Core::IDocumentPage*, int> indexes_;
  std::mutex lock_;
  std::vector<std::pair<int, bool>> order_;
  std::vector<std::string> violations_;
};

TEST_F(PageLoaderTest, TheNewestRequestLoadsFirstAndEachPageOnce) {
  HoldLoaderIn(PageTest::kPlain);
  PageAt(PageTest::kTurned90).RequestLoad();
  PageAt(PageTest::kTurned270UserUnit2).RequestLoad();
  PageAt(PageTest::kTurned270UserUnit2).RequestLoad();
  EXPECT_EQ(loader_->GetQueueSize(), 2u) << "a page requested twice is queued once";
  EXPECT_EQ(PageAt(PageTest::kTurned90).GetLoadState(), Page::kQueued);
  EXPECT_EQ(PageAt(PageTest::kPlain).GetLoadState(), Page::kQueued) << "queued while being loaded";
  parser_->OpenGate();
  ASSERT_TRUE(WaitIdle());
  const std::vector<std::pair<int, bool>> expected = {
      {PageTest::kPlain, true}, {PageTest::kTurned270UserUnit2, true}, {PageTest::kTurned90, true}};
  EXPECT_EQ(Order(), expected);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(PageAt(i).IsLoaded());
  // A loaded page is not queued again.
  PageAt(PageTest::kPlain).RequestLoad();
  EXPECT_EQ(loader_->GetQueueSize(), 0u);
  EXPECT_EQ(parser_->Parses()[ContentNumber(PageTest::kPlain)], 1);
}

TEST_F(PageLoaderTest, WithdrawnCancelledAndDirectlyLoadedPagesAreNotLoadedByTheThread) {
  struct Case {
    const char* name;
    // What happens to the queued page kTurned90 while the thread is held on kPlain.
    // Ends with the held page let through.
    void (*act)(Page& queued, Core::PageLoader& loader, PageTest::FakeParser& parser);
    int stateAfter;
    int threadLoads;  // of kTurned90
    int parses;  // of kTurned90's content, in all
  };
  const Case cases[] = {
      {"unloaded",
       [](Page& page, Core::PageLoader&, PageTest::FakeParser& parser) {
         page.Unload(true);
         parser.OpenGate();
       },
       Page::kNotLoaded, 0, 0},
      {"cancelled",
       [](Page& page, Core::PageLoader& loader, PageTest::FakeParser& parser) {
         // CancelAll empties the queue at once, then waits for the held page.
         auto cancel = std::async(std::launch::async, [&] { loader.CancelAll(); });
         ASSERT_TRUE(loader.WaitUntilSettled(page, kBound));
         parser.OpenGate();
         ASSERT_EQ(cancel.wait_for(kBound), std::future_status::ready);
       },
       Page::kNotLoaded, 0, 0},
      {"loaded directly",
       [](Page& page, Core::PageLoader&, PageTest::FakeParser& parser) {
         page.Load();
         parser.OpenGate();
       },
       Page::kLoaded, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    HoldLoaderIn(PageTest::kPlain);
    Page& queued = PageAt(PageTest::kTurned90);
    queued.RequestLoad();
    ASSERT_EQ(queued.GetLoadState(), Page::kQueued);
    c.act(queued, *loader_, *parser_);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(queued.GetLoadState(), c.stateAfter);
    int threadLoads = 0;
    for (const auto& [index, loaded] : Order()) threadLoads += index == PageTest::kTurned90;
    EXPECT_EQ(threadLoads, c.threadLoads);
    EXPECT_EQ(parser_->Parses()[ContentNumber(PageTest::kTurned90)], c.parses);
    // A cancelled or withdrawn page can be requested again.
    if (c.stateAfter == Page::kNotLoaded) {
      queued.RequestLoad();
      ASSERT_TRUE(WaitIdle());
      EXPECT_TRUE(queued.IsLoaded());
    }
  }
}

TEST_F(PageLoaderTest, ADirectLoadWaitsForTheThreadThatHasThePage) {
  HoldLoaderIn(PageTest::kPlain);
  Page& page = PageAt(PageTest::kPlain);
  auto direct = std::async(std::launch::async, [&] { page.Load(); });
  // The direct load cannot finish while the thread holds the page's load lock.
  EXPECT_EQ(direct.wait_for(0ms), std::future_status::timeout);
  parser_->OpenGate();
  ASSERT_EQ(direct.wait_for(kBound), std::future_status::ready);
  direct.get();
  EXPECT_TRUE(page.IsLoaded());
  EXPECT_EQ(parser_->Parses()[ContentNumber(PageTest::kPlain)], 1) << "loaded once, by the thread";
}

TEST_F(PageLoaderTest, AFailedLoadIsMarkedNotRetriedAndTheThreadGoesOn) {
  parser_->ThrowLogicErrorOn(ContentNumber(PageTest::kTurned90));
  HoldLoaderIn(PageTest::kPlain);
  PageAt(PageTest::kTurned90).RequestLoad();
  parser_->OpenGate();
  ASSERT_TRUE(WaitIdle());
  Page& failed = PageAt(PageTest::kTurned90);
  EXPECT_EQ(failed.GetLoadState(), Page::kLoadFailed);
  failed.RequestLoad();
  EXPECT_EQ(loader_->GetQueueSize(), 0u) << "a failed page is not queued again";
  // The thread lived on: the next request is served.
  PageAt(PageTest::kTurned270UserUnit2).RequestLoad();
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(PageAt(PageTest::kTurned270UserUnit2).IsLoaded());
  EXPECT_EQ(parser_->Parses()[ContentNumber(PageTest::kTurned90)], 1);
  // File access was given back: the document can be held against every reader.
  Core::PDFFile& file = document_->GetPDFFile();
  auto hold = std::async(std::launch::async, [&] {
    file.LockDocument();
    file.UnlockDocument();
  });
  EXPECT_EQ(hold.wait_for(kBound), std::future_status::ready);
  // Unloading gives the page another chance.
  failed.Unload(true);
  EXPECT_EQ(failed.GetLoadState(), Page::kNotLoaded);
}

TEST_F(PageLoaderTest, ADirectLoadKeepsTheDocumentFromBeingHeldUntilItHasRead) {
  // A save holds the document and loads the pages it writes. Were the file opened only under the
  // page's load lock, a save could take the document while this load waits in its parse; the
  // load's next read would then wait for the save, and the save for the page.
  parser_->CloseGate(ContentNumber(PageTest::kPlain));
  Page& page = PageAt(PageTest::kPlain);
  auto load = std::async(std::launch::async, [&] { page.Load(); });
  ASSERT_TRUE(parser_->WaitForArrival(kBound));
  Core::PDFFile& file = document_->GetPDFFile();
  auto hold = std::async(std::launch::async, [&] {
    file.LockDocument();
    const bool loaded = page.IsLoaded();
    file.UnlockDocument();
    return loaded;
  });
  EXPECT_EQ(hold.wait_for(0ms), std::future_status::timeout);
  parser_->OpenGate();
  ASSERT_EQ(load.wait_for(kBound), std::future_status::ready);
  ASSERT_EQ(hold.wait_for(kBound), std::future_status::ready);
  EXPECT_TRUE(hold.get()) << "the document was held while the page was being read";
}

TEST_F(PageLoaderTest, TheThreadEndsWhenTheQueueRunsEmptyAndTheNextRequestStartsOne) {
  for (const int index : {PageTest::kPlain, PageTest::kBroken}) {
    PageAt(index).RequestLoad();
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(loader_->IsRunning());
    EXPECT_TRUE(PageAt(index).IsLoaded());
  }
}

TEST_F(PageLoaderTest, ClosingTheDocumentCancelsTheQueueAndWaitsForTheThread) {
  HoldLoaderIn(PageTest::kPlain);
  Page& queued = PageAt(PageTest::kTurned90);
  queued.RequestLoad();
  Core::PageLoader& loader = *loader_;
  auto closing = std::async(std::launch::async, [&] { document_.reset(); });
  // Closing empties the queue at once, then waits for the page being loaded.
  ASSERT_TRUE(loader.WaitUntilSettled(queued, kBound));
  EXPECT_EQ(closing.wait_for(0ms), std::future_status::timeout);
  parser_->OpenGate();
  ASSERT_EQ(closing.wait_for(kBound), std::future_status::ready);
  EXPECT_EQ(Order().size(), 1u) << "only the page being loaded finished";
}

}  // namespace
}  // namespace page_loader_test
