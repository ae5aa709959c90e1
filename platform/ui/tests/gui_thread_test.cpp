#include "platform/ui/gui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "common/timers/timer.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/thread_mark.h"

namespace UiTest {
namespace gui_thread_test {
namespace {

using Platform::Ui::GuiThread;

TEST(GuiThreadTest, PostsFromFourThreadsKeepEachThreadsOrder) {
  constexpr int threads = 4, perThread = 500;
  std::vector<std::pair<int, int>> seen;  // GUI thread only
  std::atomic<int> offThread{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < perThread; ++i) {
        GuiThread::Post([&, t, i] {
          if (!GuiThread::IsCurrent()) ++offThread;
          seen.emplace_back(t, i);
        });
      }
    });
  }
  for (auto& w : workers) w.join();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return seen.size() == threads * perThread; }));
  EXPECT_EQ(offThread.load(), 0);
  std::map<int, int> next;
  for (const auto& [t, i] : seen) {
    ASSERT_EQ(i, next[t]) << "thread " << t;
    ++next[t];
  }
}

TEST(GuiThreadTest, SendReturnsTheGuiThreadsValue) {
  std::thread::id ranOn;
  int value = 0;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    value = GuiThread::Send([&] {
      ranOn = std::this_thread::get_id();
      return 42;
    });
    done = true;
  });
  const auto gui = std::this_thread::get_id();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(value, 42);
  EXPECT_EQ(ranOn, gui);
}

TEST(GuiThreadTest, SendRunsInlineOnTheGuiThreadAndCarriesExceptions) {
  EXPECT_EQ(GuiThread::Send([] { return std::string("inline"); }), "inline");
  std::string caught;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    try {
      GuiThread::Send([]() -> int { throw std::runtime_error("from the GUI thread"); });
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    done = true;
  });
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(caught, "from the GUI thread");
}

TEST(GuiThreadTest, SendIsRefusedWhileTheGuiThreadJoinsTheSender) {
  // Answering would deadlock. The first Send is refused however it meets the Join (waiting, or
  // after it began); once it is, the GUI thread waits in the Join for sure, and the second Send
  // starts while it does.
  std::atomic<bool> first{false}, refused{false}, ran{false};
  std::thread worker([&] {
    const auto send = [&] {
      try {
        GuiThread::Send([&] { ran = true; });
      } catch (const Platform::Ui::SendRefused&) {
        return true;
      }
      return false;
    };
    first = send();
    refused = send();
  });
  GuiThread::Join(worker);
  EXPECT_TRUE(first);
  EXPECT_TRUE(refused);
  KeloTest::ProcessEvents();
  EXPECT_FALSE(ran);
}

TEST(GuiThreadTest, SendAlreadyWaitingIsReleasedWhenTheGuiThreadJoins) {
  std::atomic<bool> refused{false};
  KeloTest::ThreadMark sending;
  std::thread worker([&] {
    sending.Here();
    try {
      GuiThread::Send([] {});
    } catch (const Platform::Ui::SendRefused&) {
      refused = true;
    }
  });
  // The worker waits for the answer in Send.
  EXPECT_TRUE(sending.WaitUntilBlocked());
  GuiThread::Join(worker);
  EXPECT_TRUE(refused);
}

TEST(GuiThreadTest, IdleHandlersRunWhenTheQueueEmpties) {
  int idle = 0;
  const int cookie = GuiThread::AddIdleHandler([&] { ++idle; });
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return idle > 0; }));
  GuiThread::RemoveIdleHandler(cookie);
  const int after = idle;
  GuiThread::RunIdlePass();
  EXPECT_EQ(idle, after);
}

// Timers over the GUI thread's timer service.
struct TickRecorder : Common::TimerEventHandler {
  std::atomic<int> ticks{0};
  std::atomic<bool> offThread{false};
  void OnTimer(Common::Timer&) override {
    if (!GuiThread::IsCurrent()) offThread = true;
    ++ticks;
  }
};

TEST(GuiTimerTest, TimerStartedOnAWorkerTicksOnTheGuiThread) {
  TickRecorder recorder;
  std::unique_ptr<Common::Timer> timer;
  std::thread worker([&] {
    timer = std::make_unique<Common::Timer>(&recorder);
    timer->Start(5);
  });
  worker.join();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return recorder.ticks >= 2; }));
  EXPECT_FALSE(recorder.offThread);
  std::thread stopper([&] { timer.reset(); });
  stopper.join();
  KeloTest::ProcessEvents();
  const int after = recorder.ticks;
  KeloTest::WaitUntil([] { return false; }, std::chrono::milliseconds(30));
  EXPECT_EQ(recorder.ticks, after);
}

TEST(GuiTimerTest, TimerStoppedFromItsOwnTickTicksOnce) {
  struct StopOnTick : Common::TimerEventHandler {
    int ticks = 0;
    void OnTimer(Common::Timer& timer) override {
      ++ticks;
      timer.Start(0);
    }
  } handler;
  Common::Timer timer(&handler);
  timer.Start(1);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return handler.ticks > 0; }));
  KeloTest::WaitUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_EQ(handler.ticks, 1);
  EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
}  // namespace gui_thread_test
}  // namespace UiTest
