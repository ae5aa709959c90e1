/*
 * Checks manual-reset and auto-reset events: by waits with a timeout on one thread, by polling the
 * handle, and by releasing threads that wait without a limit.
 */
#include "common/process/event.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <thread>
#include <vector>

namespace event_test {
namespace {

using Platform::Wait::Object0;
using Platform::Wait::Timeout;

TEST(EventTest, ManualResetStaysSignalledAutoResetReleasesOne) {
  Common::Event manual(true);
  EXPECT_EQ(manual.Wait(0), Timeout);
  EXPECT_TRUE(manual.Set());
  EXPECT_EQ(manual.Wait(0), Object0);
  EXPECT_EQ(manual.Wait(10), Object0);  // still signalled
  EXPECT_TRUE(manual.Reset());
  EXPECT_EQ(manual.Wait(10), Timeout);

  Common::Event automatic;
  EXPECT_TRUE(automatic.Set());
  EXPECT_TRUE(automatic.Set());  // a second Set while signalled adds nothing
  EXPECT_EQ(automatic.Wait(0), Object0);
  EXPECT_EQ(automatic.Wait(10), Timeout);  // reset by the wait that it released
  EXPECT_TRUE(automatic.Reset());
}

TEST(EventTest, HandlePollsReadableWhileSignalled) {
  Common::Event event(true);
  ASSERT_NE(event.GetHandle(), Platform::Event::NoHandle);
  // A timeout of 0 makes poll answer at once, so this reads the present state without consuming
  // the signal.
  auto readable = [&] {
    pollfd entry{event.GetHandle(), POLLIN, 0};
    return poll(&entry, 1, 0) == 1;
  };
  EXPECT_FALSE(readable());
  event.Set();
  EXPECT_TRUE(readable());
  event.Reset();
  EXPECT_FALSE(readable());
}

TEST(EventTest, SetReleasesWaitersOnOtherThreads) {
  Common::Event manual(true);
  std::vector<std::thread> waiters;
  std::atomic<int> released{0};
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      if (manual.Wait() == Object0) released.fetch_add(1);
    });
  }
  // Some threads may not be waiting yet; they still pass, because the event stays signalled.
  manual.Set();
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(released.load(), 4);

  // Each Set of an auto-reset event lets exactly one waiter through.
  Common::Event automatic;
  // Tells the main thread that a waiter got through. The counter is raised before this is set, so
  // the count read after the wait is exact.
  Common::Event passed;
  std::atomic<int> through{0};
  waiters.clear();
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (automatic.Wait() == Object0) {
        through.fetch_add(1);
        passed.Set();
      }
    });
  }
  for (int i = 1; i <= 3; ++i) {
    automatic.Set();
    // Without this wait two Sets could merge into one signal, leaving a waiter blocked and the
    // join below hanging.
    ASSERT_EQ(passed.Wait(), Object0);
    EXPECT_EQ(through.load(), i);
  }
  for (auto& waiter : waiters) waiter.join();
}

}  // namespace
}  // namespace event_test
