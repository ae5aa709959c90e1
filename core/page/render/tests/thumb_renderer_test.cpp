#include "core/page/render/thumb_renderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/page/page/page.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace thumb_renderer_test {
namespace {

using Core::Page;
using RenderTest::kBound;

class ThumbRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes());
    document_ = RenderTest::OpenWithRenderer(folder_ / "fixture.pdf", parser_.Support(), 1, order_);
    connection_ = Thumbs().Connect([this] { ++finished_; });
    // The thread waits in loading page 0 until the gate opens.
    parser_.CloseGate(PageTest::ContentNumber(0));
  }
  void TearDown() override {
    parser_.OpenGate();
    document_.reset();
    order_->Join();
    EXPECT_EQ(order_->Blocked(), 0) << "a load was heard under the page's load lock";
  }
  Page& PageAt(int index) { return PageTest::PageOf(*document_, index); }
  Core::ThumbRenderer& Thumbs() { return RenderTest::ThumbsOf(*document_); }
  void Request(int index, float zoom = 10.0f) {
    PageAt(index).RequestThumbnail(screen_, zoom, 0.0f, Math::Rectangle(0.0f, 0.0f, 5.0f, 5.0f));
  }
  void HoldThreadOnFirstPage() {
    Request(0);
    ASSERT_TRUE(parser_.WaitForArrival(kBound));
  }
  std::vector<const Page*> Expected(std::initializer_list<int> indexes) {
    std::vector<const Page*> pages;
    for (int index : indexes) pages.push_back(&PageAt(index));
    return pages;
  }

  KeloTest::ScratchFolder folder_;
  PageTest::FakeParser parser_;
  // Records the order in which the pages are loaded: the thumbnail thread loads each page it takes.
  std::shared_ptr<RenderTest::LoadLockProbe> order_ = std::make_shared<RenderTest::LoadLockProbe>();
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::atomic<int> finished_{0};
  boost::signals2::scoped_connection connection_;
  Graphics::BitmapRenderTarget screen_{
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 48), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f),
      Graphics::RuntimeMode::Software};
};

TEST_F(ThumbRendererTest, DrawsTheNewestRequestFirstOnceEachAndEndsWhenTheQueueRunsEmpty) {
  HoldThreadOnFirstPage();
  Request(1);
  Request(2);
  Thumbs().Enqueue(PageAt(1));  // already queued: one entry
  Request(3);
  EXPECT_EQ(Thumbs().GetQueueSize(), 3u);
  parser_.OpenGate();
  ASSERT_TRUE(Thumbs().WaitUntilIdle(kBound));
  EXPECT_FALSE(Thumbs().IsRunning());
  EXPECT_EQ(order_->Pages(), Expected({0, 3, 2, 1}));
  EXPECT_EQ(finished_.load(), 4);

  // A later request starts a new thread.
  ASSERT_TRUE(PageAt(2).PrepareThumbnail(screen_, 20.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 5.0f, 5.0f)));
  Thumbs().Enqueue(PageAt(2));
  ASSERT_TRUE(Thumbs().WaitUntilIdle(kBound));
  EXPECT_EQ(finished_.load(), 5);
}

TEST_F(ThumbRendererTest, WithdrawAndCancelAllDropQueuedPagesAndCancelAllWaitsForThePageBeingDrawn) {
  HoldThreadOnFirstPage();
  Request(1);
  Request(2);
  Thumbs().Withdraw(PageAt(1));
  EXPECT_EQ(Thumbs().GetQueueSize(), 1u);
  auto cancelled = std::async(std::launch::async, [this] { Thumbs().CancelAll(); });
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  while (Thumbs().GetQueueSize() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(Thumbs().GetQueueSize(), 0u);
  EXPECT_NE(cancelled.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
  parser_.OpenGate();
  ASSERT_EQ(cancelled.wait_for(kBound), std::future_status::ready);
  EXPECT_EQ(order_->Pages(), Expected({0}));
  EXPECT_EQ(finished_.load(), 1);
  EXPECT_FALSE(Thumbs().IsRunning());

  // Ready for new work: the dropped page, asked for again (its blank thumbnail is prepared
  // already, so at another zoom).
  Request(1);
  EXPECT_FALSE(Thumbs().IsRunning());
  Request(1, 20.0f);
  ASSERT_TRUE(Thumbs().WaitUntilIdle(kBound));
  EXPECT_EQ(order_->Pages(), Expected({0, 1}));
  EXPECT_EQ(finished_.load(), 2);
}

TEST_F(ThumbRendererTest, ARepeatedRequestKeepsAQueuedPageAndOnlyANewPreparationWithdrawsIt) {
  HoldThreadOnFirstPage();
  Request(1);
  Request(2);
  // Repaints before the thread reaches the pages: their prepared thumbnails still fit.
  Request(1);
  Request(2);
  EXPECT_EQ(Thumbs().GetQueueSize(), 2u);
  // Another zoom prepares page 2 anew: out of the queue while its bitmap changes, then back once.
  Request(2, 20.0f);
  EXPECT_EQ(Thumbs().GetQueueSize(), 2u);
  // A page out of sight leaves the queue.
  PageAt(1).RequestThumbnail(screen_, 10.0f, 0.0f, Math::Rectangle());
  EXPECT_EQ(Thumbs().GetQueueSize(), 1u);
  parser_.OpenGate();
  ASSERT_TRUE(Thumbs().WaitUntilIdle(kBound));
  EXPECT_EQ(order_->Pages(), Expected({0, 2}));
  EXPECT_EQ(finished_.load(), 2);
}

TEST_F(ThumbRendererTest, APageThatFailsToLoadIsSkippedWithoutASignal) {
  parser_.OpenGate();
  parser_.ThrowLogicErrorOn(PageTest::ContentNumber(2));
  Request(2);
  Request(1);
  ASSERT_TRUE(Thumbs().WaitUntilIdle(kBound));
  EXPECT_EQ(finished_.load(), 1);
  EXPECT_TRUE(PageAt(1).IsLoaded());
  EXPECT_FALSE(PageAt(2).IsLoaded());
}

}  // namespace
}  // namespace thumb_renderer_test
