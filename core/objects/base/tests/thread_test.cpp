#include "core/objects/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/objects/base/locker.h"
#include "testing/thread_mark.h"

namespace thread_test {
namespace {

// Runs until asked to stop; the test opens a gate to let it finish on its own.
class Job : public Core::Thread {
 public:
  explicit Job(std::atomic<bool>* finished = nullptr) : finished_(finished) {}
  ~Job() override { Stop(); }

  std::atomic<bool> started{false};
  std::atomic<bool> gate{false};
  std::atomic<int> runs{0};

 protected:
  std::uint32_t Run() override {
    ++runs;
    started = true;
    while (!StopRequested() && !gate) std::this_thread::yield();
    if (finished_) *finished_ = true;
    return StopRequested() ? 7u : 3u;
  }

 private:
  std::atomic<bool>* finished_;
};

TEST(ThreadTest, StartOnARunningThreadDoesNothing) {
  Job job;
  EXPECT_FALSE(job.IsRunning());
  EXPECT_TRUE(job.Start());
  while (!job.started) std::this_thread::yield();
  EXPECT_TRUE(job.IsRunning());
  EXPECT_FALSE(job.Start());
  job.gate = true;
  job.Stop();
  EXPECT_EQ(job.runs.load(), 1);
  EXPECT_FALSE(job.IsRunning());
}

TEST(ThreadTest, StopWaitsForTheWorkerAndKeepsItsExitCode) {
  Job job;
  ASSERT_TRUE(job.Start());
  job.Stop();  // even straight after Start the request is not lost
  EXPECT_FALSE(job.IsRunning());
  EXPECT_EQ(job.GetExitCode(), 7u);

  // A job that ended by itself can be started again.
  job.gate = true;
  ASSERT_TRUE(job.Start());
  while (job.IsRunning()) std::this_thread::yield();
  EXPECT_EQ(job.GetExitCode(), 3u);
  ASSERT_TRUE(job.Start());
  job.Stop();
  EXPECT_EQ(job.runs.load(), 3);
}

TEST(ThreadTest, DestroyingARunningJobStopsItFirst) {
  std::atomic<bool> finished{false};
  {
    Job job(&finished);
    ASSERT_TRUE(job.Start());
    while (!job.started) std::this_thread::yield();
  }
  EXPECT_TRUE(finished.load());
}

TEST(ThreadTest, LockerNestsOnACriticalSection) {
  Core::CriticalSection section;
  std::atomic<bool> otherHasIt{false};
  KeloTest::ThreadMark waiting;
  std::thread other;
  {
    Core::Locker outer(section);
    {
      Core::Locker inner(section);  // the same thread takes it again
    }
    other = std::thread([&] {
      waiting.Here();
      Core::Locker locker(section);
      otherHasIt = true;
    });
    // One level is still held: the other thread blocks on the lock instead of taking it.
    EXPECT_TRUE(waiting.WaitUntilBlocked());
    EXPECT_FALSE(otherHasIt.load());
  }
  other.join();
  EXPECT_TRUE(otherHasIt.load());
}

}  // namespace
}  // namespace thread_test
