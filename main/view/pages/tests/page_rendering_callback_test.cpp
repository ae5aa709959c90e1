#include "main/view/pages/page_rendering_callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "main/view/tests/fake_view.h"
#include "platform/manual_timer_service.h"

namespace page_rendering_callback_test {
namespace {

class RenderingCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();
  std::shared_ptr<ViewTest::FakeController> controller =
      std::make_shared<ViewTest::FakeController>(std::make_shared<ViewTest::FakeDocument>());
  ViewTest::TestView view{controller};

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

TEST_F(RenderingCallbackTest, ManyWorkersLeaveNoPageInFlightAndNoTimerRunning) {
  auto callback = std::make_shared<View::PageRenderingCallback>(&view);
  constexpr int kWorkers = 8;
  constexpr int kPages = 500;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&] {
      for (int i = 0; i < kPages; ++i) {
        callback->OnRenderStarted();
        callback->OnRenderFinished();
      }
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(callback->GetInProgressCount(), 0);
  EXPECT_FALSE(callback->IsTimerRunning());
  EXPECT_EQ(timers->ActiveCount(), 0);
  EXPECT_EQ(view.invalidations, kWorkers * kPages);  // one repaint per finished page
}

TEST_F(RenderingCallbackTest, TicksRepaintOnlyWhileRenderingAndNeverAfterDetach) {
  View::PageRenderingCallback callback(&view);
  callback.OnRenderStarted();
  for (int i = 0; i < 3; ++i) timers->Advance(View::PageRenderingCallback::kInterval);
  EXPECT_EQ(view.invalidations, 3);
  callback.Detach();
  for (int i = 0; i < 3; ++i) timers->Advance(View::PageRenderingCallback::kInterval);
  callback.OnRenderFinished();
  callback.OnRenderFinished();  // a stray finish is ignored
  EXPECT_EQ(view.invalidations, 3);
  EXPECT_EQ(callback.GetInProgressCount(), 0);
  EXPECT_EQ(timers->ActiveCount(), 0);
}

}  // namespace
}  // namespace page_rendering_callback_test
