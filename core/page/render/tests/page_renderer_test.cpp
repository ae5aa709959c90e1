#include "core/page/render/page_renderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/page/page/page.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "platform/processors.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace page_renderer_test {
namespace {

using Core::Page;
using PageTest::PageOf;
using RenderTest::kBound;
using RenderTest::Recorder;

// Header/footer items whose drawing raises on one page, as a page whose drawing fails does; on
// hearing of a load it checks that the page's load lock is free and may unload the page once.
class FailingColontitles : public RenderTest::LoadLockProbe {
 public:
  explicit FailingColontitles(const Page*& failing) : failing_(failing) {}
  void OnPageLoaded(Page& page) override {
    LoadLockProbe::OnPageLoaded(page);
    const Page* target = &page;
    if (unloadOnce_.compare_exchange_strong(target, nullptr)) page.Unload();
  }
  void Draw(Page& page, const Core::DrawContext&, const bool&) override {
    if (&page == failing_) throw std::runtime_error("drawing failed");
  }
  // The page unloaded right after its first load is heard, as another thread might.
  void UnloadOnce(const Page& page) { unloadOnce_.store(&page); }

 private:
  const Page*& failing_;
  std::atomic<const Page*> unloadOnce_{nullptr};
};

class PageRendererTest : public ::testing::Test {
 protected:
  // First, so that the lock order is checked from before the document opens to after it closes.
  RenderTest::LockOrderWatch lockOrder_;

  void SetUp() override { KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes()); }
  void TearDown() override {
    recorder_.Release();
    parser_.OpenGate();
    document_.reset();
    colontitles_->Join();
    EXPECT_EQ(colontitles_->Blocked(), 0) << "a load was heard under the page's load lock";
    lockOrder_.Report();
  }
  void Open(unsigned workers) {
    document_ = RenderTest::OpenWithRenderer(folder_ / "fixture.pdf", parser_.Support(), workers, colontitles_);
  }
  Page& PageAt(int index) { return PageOf(*document_, index); }
  Core::PageRenderer& Renderer() { return RenderTest::RendererOf(*document_); }
  // A small rendering of the whole page at `zoom`, queued with a recording callback.
  void Request(int index, bool gate = false, float zoom = 10.0f) {
    PageAt(index).RequestRender(screen_, zoom, 0.0f, Math::Rectangle(0.0f, 0.0f, 1.0f, 1.0f),
                                recorder_.For(index, gate));
  }
  // Holds the only worker on page 0 until the recorder is released.
  void HoldWorkerOnFirstPage() {
    Request(0, true);
    ASSERT_TRUE(recorder_.WaitHeld());
  }

  KeloTest::ScratchFolder folder_;
  PageTest::FakeParser parser_;
  const Page* failing_ = nullptr;
  std::shared_ptr<FailingColontitles> colontitles_ = std::make_shared<FailingColontitles>(failing_);
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Recorder recorder_;
  Graphics::BitmapRenderTarget screen_{
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 48), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f),
      Graphics::RuntimeMode::Software};
};

TEST_F(PageRendererTest, ServesTheNewestRequestFirst) {
  Open(1);
  HoldWorkerOnFirstPage();
  for (int index : {1, 2, 3}) Request(index);
  EXPECT_EQ(Renderer().GetQueueSize(), 3u);
  recorder_.Release();
  ASSERT_TRUE(recorder_.WaitEnded(4));
  EXPECT_EQ(recorder_.Begun(), (std::vector<int>{0, 3, 2, 1}));
  EXPECT_EQ(recorder_.Ended(), (std::vector<int>{0, 3, 2, 1}));
  for (int index = 0; index < 4; ++index) EXPECT_TRUE(PageAt(index).IsRendered()) << index;
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
}

TEST_F(PageRendererTest, KeepsOneEntryPerPageWithItsFirstCallbackAndSkipsRenderedPages) {
  Open(1);
  HoldWorkerOnFirstPage();
  Request(1);
  Renderer().Enqueue(PageAt(1), recorder_.For(11));
  EXPECT_EQ(Renderer().GetQueueSize(), 1u);
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kRenderQueued);
  recorder_.Release();
  ASSERT_TRUE(recorder_.WaitEnded(2));
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
  EXPECT_EQ(recorder_.Begun(), (std::vector<int>{0, 1}));

  // A rendered page is not queued again until it is prepared anew.
  Renderer().Enqueue(PageAt(1), recorder_.For(12));
  EXPECT_EQ(Renderer().GetQueueSize(), 0u);
  EXPECT_TRUE(PageAt(1).IsRendered());
  Request(1);  // the same zoom and area: nothing to prepare, nothing queued
  EXPECT_EQ(Renderer().GetQueueSize(), 0u);
}

TEST_F(PageRendererTest, WithdrawTakesOutQueuedPagesButNotTheOneBeingDrawn) {
  Open(1);
  HoldWorkerOnFirstPage();
  Request(1);
  Request(2);
  Renderer().Withdraw(PageAt(1));
  Renderer().Withdraw(PageAt(0));
  EXPECT_FALSE(Renderer().IsQueued(PageAt(1)));
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kNotRendered);
  EXPECT_EQ(PageAt(0).GetRenderState(), Page::kRenderQueued);
  recorder_.Release();
  ASSERT_TRUE(recorder_.WaitEnded(2));
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
  EXPECT_EQ(recorder_.Begun(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(PageAt(0).IsRendered());
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kNotRendered);
}

TEST_F(PageRendererTest, PreparingAnotherZoomWithdrawsTheQueuedRequest) {
  Open(1);
  HoldWorkerOnFirstPage();
  Request(1, false, 10.0f);
  PageAt(1).PrepareRender(screen_, 20.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FALSE(Renderer().IsQueued(PageAt(1)));
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kNotRendered);
  // Unloading withdraws as well.
  Request(2);
  PageAt(2).Unload();
  EXPECT_FALSE(Renderer().IsQueued(PageAt(2)));
  EXPECT_EQ(PageAt(2).GetRenderState(), Page::kNotRendered);
}

TEST_F(PageRendererTest, StopDropsPendingEntriesWaitsForTheWorkerAndRefusesLaterWork) {
  Open(1);
  HoldWorkerOnFirstPage();
  Request(1);
  Request(2);
  auto stopped = std::async(std::launch::async, [this] { Renderer().Stop(); });
  // Stop empties the queue at once and then waits for the held worker.
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  while (Renderer().GetQueueSize() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(Renderer().GetQueueSize(), 0u);
  recorder_.Release();
  ASSERT_EQ(stopped.wait_for(kBound), std::future_status::ready);
  EXPECT_EQ(recorder_.Begun(), (std::vector<int>{0}));
  EXPECT_EQ(recorder_.Ended(), (std::vector<int>{0}));
  EXPECT_TRUE(PageAt(0).IsRendered());
  // The dropped pages keep their state; later calls change nothing.
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kRenderQueued);
  Renderer().Withdraw(PageAt(1));
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kRenderQueued);
  Request(3);
  EXPECT_EQ(Renderer().GetQueueSize(), 0u);
  EXPECT_EQ(PageAt(3).GetRenderState(), Page::kNotRendered);
  Renderer().Stop();  // a second stop does nothing
}

TEST_F(PageRendererTest, APageThatFailsIsMarkedFailedItsEndCallbackRunsAndTheWorkerGoesOn) {
  parser_.ThrowLogicErrorOn(PageTest::ContentNumber(2));
  Open(1);
  failing_ = &PageAt(1);
  HoldWorkerOnFirstPage();
  Request(3);
  Request(2);  // cannot be loaded
  Request(1);  // cannot be drawn
  recorder_.Release();
  ASSERT_TRUE(recorder_.WaitEnded(4));
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
  EXPECT_EQ(recorder_.Ended(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(PageAt(1).GetRenderState(), Page::kRenderFailed);
  EXPECT_EQ(PageAt(2).GetRenderState(), Page::kRenderFailed);
  EXPECT_TRUE(PageAt(3).IsRendered());
  // A failed page is not queued again for the same request; a new one tries again.
  Request(1);
  EXPECT_EQ(Renderer().GetQueueSize(), 0u);
  failing_ = nullptr;
  Request(1, false, 20.0f);
  ASSERT_TRUE(recorder_.WaitEnded(5));
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
  EXPECT_TRUE(PageAt(1).IsRendered());
}

TEST_F(PageRendererTest, AWorkerLoadsAnUnloadedPageOnceAndWaitsForTheLoaderThatHasIt) {
  Open(1);
  ASSERT_FALSE(PageAt(1).IsLoaded());
  Request(1);
  ASSERT_TRUE(recorder_.WaitEnded(1));
  EXPECT_TRUE(PageAt(1).IsLoaded());
  EXPECT_TRUE(PageAt(1).IsRendered());

  // The loader is parsing page 2 when it is requested: the worker waits for that load.
  parser_.CloseGate(PageTest::ContentNumber(2));
  PageAt(2).RequestLoad();
  ASSERT_TRUE(parser_.WaitForArrival(kBound));
  Request(2);
  parser_.OpenGate();
  ASSERT_TRUE(recorder_.WaitEnded(2));
  EXPECT_TRUE(PageAt(2).IsRendered());
  EXPECT_EQ(parser_.Parses().at(PageTest::ContentNumber(1)), 1);
  EXPECT_EQ(parser_.Parses().at(PageTest::ContentNumber(2)), 1);
}

// The manager hears of a worker's load with the page's load lock free (a recognition pass may
// need it); a page unloaded before the worker takes that lock is loaded again, then drawn.
TEST_F(PageRendererTest, AWorkerLoadsWithTheLoadLockFreeAndLoadsAgainAPageUnloadedMeanwhile) {
  Open(1);
  colontitles_->UnloadOnce(PageAt(1));
  Request(1);
  ASSERT_TRUE(recorder_.WaitEnded(1));
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
  colontitles_->Join();
  EXPECT_EQ(colontitles_->Blocked(), 0);
  EXPECT_EQ(colontitles_->Pages(), (std::vector<const Page*>{&PageAt(1), &PageAt(1)}));
  EXPECT_TRUE(PageAt(1).IsLoaded());
  EXPECT_TRUE(PageAt(1).IsRendered());
  EXPECT_EQ(parser_.Parses().at(PageTest::ContentNumber(1)), 2);
}

// The threads of this process but the load probes', which may still be listed as they end.
std::size_t ThreadCount() {
  std::size_t count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name != RenderTest::LoadLockProbe::kProbeThreadName;
  }
  return count;
}

TEST_F(PageRendererTest, StartsTheWorkersItIsGivenOrOnePerProcessorItMayRunOn) {
  Open(3);
  EXPECT_EQ(Renderer().GetWorkerCount(), 3u);
  // Threads start with the first page queued: a document only read starts none.
  const std::size_t before = ThreadCount();
  Core::PageRenderer single(document_->GetPDFFile(), 1);
  EXPECT_EQ(single.GetWorkerCount(), 1u);
  Core::PageRenderer machine(document_->GetPDFFile());
  EXPECT_EQ(machine.GetWorkerCount(), Platform::UsableProcessorCount());
  EXPECT_EQ(ThreadCount(), before);
  Request(0);
  EXPECT_GE(ThreadCount(), before + 3);
  ASSERT_TRUE(Renderer().WaitUntilIdle(std::chrono::seconds(30)));
  // The load probe's own thread for each page loaded is not a worker: it is joined before counting.
  colontitles_->Join();
  const std::size_t started = ThreadCount();
  Request(1);
  ASSERT_TRUE(Renderer().WaitUntilIdle(std::chrono::seconds(30)));
  colontitles_->Join();
  EXPECT_EQ(ThreadCount(), started) << "the workers start once";
}

// Many workers, and the GUI side preparing, withdrawing, dropping and unloading meanwhile: every
// request ends settled, nothing deadlocks, and the locks keep their order.
TEST_F(PageRendererTest, WorkersAndTheGuiThreadShareThePagesSafely) {
  Open(4);
  for (int round = 0; round < 30; ++round) {
    const float zoom = 5.0f + static_cast<float>(round % 7);
    for (int index = 0; index < 4; ++index) Request(index, false, zoom);
    switch (round % 4) {
      case 0: PageAt(round % 4).DropRenderings(); break;
      case 1: PageAt(1).Unload(); break;
      case 2: PageAt(2).Invalidate(); break;
      default: Renderer().Withdraw(PageAt(3)); break;
    }
  }
  ASSERT_TRUE(Renderer().WaitUntilIdle(kBound));
  for (int index = 0; index < 4; ++index) {
    const int state = PageAt(index).GetRenderState();
    EXPECT_TRUE(state == Page::kRendered || state == Page::kNotRendered) << index << ": " << state;
  }
  // Closing with work in flight stops the workers before the pages go.
  for (int index = 0; index < 4; ++index) Request(index, false, 33.0f);
  document_.reset();
}

}  // namespace
}  // namespace page_renderer_test
