#include "common/timers/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/manual_timer_service.h"

namespace Common {
namespace timer_test {
namespace {

// Records each tick with the timer it came with.
struct Recorder : TimerEventHandler {
  std::vector<const Timer*> ticks;
  void OnTimer(Timer& timer) override { ticks.push_back(&timer); }
};

class TimerTest : public testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_shared<Platform::ManualTimerService>();
    previous_ = Platform::TimerService::Install(service_);
  }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  std::shared_ptr<Platform::ManualTimerService> service_;
  std::shared_ptr<Platform::TimerService> previous_;
};

TEST_F(TimerTest, TwoTimersReachTheirOwnHandlersWithTheirOwnTimer) {
  Recorder fast, slow;
  Timer a(&fast), b(&slow);
  a.Start(100);
  b.Start(300);
  for (int i = 0; i < 3; ++i) service_->Advance(100);
  ASSERT_EQ(fast.ticks.size(), 3u);
  ASSERT_EQ(slow.ticks.size(), 1u);
  EXPECT_EQ(fast.ticks[0], &a);
  EXPECT_EQ(slow.ticks[0], &b);
}

TEST_F(TimerTest, StartWithZeroOnAStoppedTimerDoesNothing) {
  Recorder r;
  Timer t(&r);
  t.Start(0);
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(service_->ActiveCount(), 0);
  service_->Advance(10000);
  EXPECT_TRUE(r.ticks.empty());
}

TEST_F(TimerTest, StartingTwiceLeavesOneTimerWithAFreshPeriod) {
  Recorder r;
  Timer t(&r);
  t.Start(500);
  service_->Advance(400);
  t.Start(500);
  EXPECT_EQ(service_->ActiveCount(), 1);
  EXPECT_EQ(service_->PeriodOf(t.Id()), 500u);
  service_->Advance(400);  // 800 since the first start, 400 since the second
  EXPECT_TRUE(r.ticks.empty());
  service_->Advance(100);
  EXPECT_EQ(r.ticks.size(), 1u);
}

TEST_F(TimerTest, StartWithZeroStopsARunningTimer) {
  Recorder r;
  Timer t(&r);
  t.Start(50);
  t.Start(0);
  EXPECT_FALSE(t.IsRunning());
  service_->Advance(1000);
  EXPECT_TRUE(r.ticks.empty());
}

TEST_F(TimerTest, DestroyedTimerStopsAndItsQueuedTickIsDropped) {
  Recorder r;
  auto t = std::make_unique<Timer>(&r);
  t->Start(100);
  service_->Elapse(100);  // the tick is queued, not yet delivered
  t.reset();
  EXPECT_EQ(service_->ActiveCount(), 0);
  EXPECT_EQ(service_->Deliver(), 1);
  EXPECT_TRUE(r.ticks.empty());
}

TEST_F(TimerTest, IdsAreNeverReused) {
  int first;
  {
    Timer probe(nullptr);
    first = probe.Id();
  }
  for (int i = 0; i < 3; ++i) Timer gone(nullptr);
  Timer next(nullptr);
  // Three timers after the probe, each destroyed: the next id is the fifth from the probe's.
  EXPECT_EQ(next.Id(), first + 4);
}

TEST_F(TimerTest, HandlerMayDestroyAnotherTimerWhileTicking) {
  struct Killer : TimerEventHandler {
    std::unique_ptr<Timer> victim;
    int ticks = 0;
    void OnTimer(Timer&) override {
      ++ticks;
      victim.reset();
    }
  } killer;
  Recorder r;
  Timer t(&killer);
  killer.victim = std::make_unique<Timer>(&r);
  killer.victim->Start(100);
  t.Start(100);
  service_->Advance(100);
  EXPECT_EQ(killer.ticks, 1);
  service_->Advance(100);
  EXPECT_EQ(killer.ticks, 2);
  // The victim's first tick may come before the killer's; none comes after.
  EXPECT_LE(r.ticks.size(), 1u);
}

TEST_F(TimerTest, WithoutAServiceATimerRunsButNeverTicks) {
  Platform::TimerService::Install(nullptr);
  Recorder r;
  Timer t(&r);
  t.Start(100);
  EXPECT_TRUE(t.IsRunning());
  Platform::TimerService::Install(service_);
  service_->Advance(1000);
  EXPECT_TRUE(r.ticks.empty());
}

}  // namespace
}  // namespace timer_test
}  // namespace Common
