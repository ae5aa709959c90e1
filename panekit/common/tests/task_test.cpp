#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "panekit/actions/action.h"
#include "panekit/common/task.h"

namespace task_test {
namespace {

// Records the signals of a task, in order, from the task's thread.
class RecordingTask : public Common::Task {
 public:
  enum class Work { Return, WaitForStop, Throw, InterruptPoint };
  explicit RecordingTask(Work work) : work_(work) {
    running = runningPromise_.get_future();
    AttachOnStarted([this] { Record("started"); });
    AttachOnStoped([this] { Record("stopped"); });
    AttachOnPaused([this] { Record("paused"); });
    AttachOnFinished([this] { Record("finished"); });
    AttachOnError([this](const char* text) { Record(std::string("error: ") + text); });
  }
  ~RecordingTask() override {
    Stop();
    Join();
  }
  std::vector<std::string> Signals() {
    std::lock_guard lock(mutex_);
    return signals_;
  }
  void Record(const std::string& signal) {
    std::lock_guard lock(mutex_);
    signals_.push_back(signal);
  }
  std::future<void> running;
  std::atomic<std::thread::id> workThread;

 protected:
  void DoInBackground() override {
    workThread = std::this_thread::get_id();
    if (!announced_.exchange(true)) runningPromise_.set_value();
    switch (work_) {
      case Work::Return: return;
      case Work::WaitForStop:
        while (!StopRequested()) std::this_thread::yield();
        return;
      case Work::Throw: throw std::runtime_error("x");
      case Work::InterruptPoint:
        for (;;) {
          InterruptionPoint();
          std::this_thread::yield();
        }
    }
  }

 private:
  Work work_;
  std::promise<void> runningPromise_;
  std::atomic<bool> announced_{false};
  std::mutex mutex_;
  std::vector<std::string> signals_;
};

using Signals = std::vector<std::string>;

TEST(PanekitTaskTest, SignalsFollowTheCourseOfTheRun) {
  const struct {
    RecordingTask::Work work;
    bool stop;
    Signals expected;
  } cases[] = {
      {RecordingTask::Work::Return, false, {"started", "finished"}},
      {RecordingTask::Work::WaitForStop, true, {"started", "stopped"}},
      {RecordingTask::Work::Throw, false, {"started", "error: x"}},
      {RecordingTask::Work::InterruptPoint, true, {"started"}},
  };
  for (const auto& c : cases) {
    RecordingTask task(c.work);
    task.Start();
    EXPECT_TRUE(task.Joinable());
    task.running.wait();
    if (c.stop) task.Stop();
    task.Pause();
    task.Join();
    EXPECT_FALSE(task.Joinable());
    EXPECT_EQ(task.Signals(), c.expected);
    EXPECT_NE(task.workThread.load(), std::this_thread::get_id());
  }
}

TEST(PanekitTaskTest, ThrowingFinishedSlotReportsAnError) {
  RecordingTask task(RecordingTask::Work::Return);
  task.AttachOnFinished([] { throw std::logic_error("slot failed"); });
  task.AttachOnFinished([&task] { task.Record("never"); });
  task.Start();
  task.Join();
  EXPECT_EQ(task.Signals(), (Signals{"started", "finished", "error: slot failed"}));
}

TEST(PanekitTaskTest, NeverStartedTaskStopsAndJoinsAtOnce) {
  RecordingTask task(RecordingTask::Work::Return);
  EXPECT_FALSE(task.Joinable());
  task.Stop();
  task.Join();
  EXPECT_TRUE(task.Signals().empty());
}

TEST(PanekitTaskTest, DestroyingARunningTaskWaitsForItsRun) {
  Signals seen;
  {
    RecordingTask task(RecordingTask::Work::WaitForStop);
    task.Start();
    task.running.wait();
    // A second run while the first goes on: Stop and Join reach both.
    task.Start();
    task.Stop();
    task.Join();
    EXPECT_FALSE(task.Joinable());
    seen = task.Signals();
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "stopped"), 2);
}

class CountingAction : public Panekit::Action {
 public:
  void Execute() override {
    if (RaisePreExecute().value_or(true)) ++runs;
    RaisePostExecute();
  }
  bool CanExecute() override { return true; }
  boost::optional<bool> Ask() { return RaisePreExecute(); }
  int runs = 0;
};

TEST(PanekitActionTest, PreExecuteAnswersTheLastListener) {
  CountingAction action;
  EXPECT_FALSE(action.Ask().has_value());
  int after = 0;
  boost::signals2::connection yes = action.AttachOnPreExecute([] { return true; });
  action.AttachOnPreExecute([] { return false; });
  action.AttachOnPostExecute([&after] { ++after; });
  EXPECT_EQ(action.Ask(), boost::optional<bool>(false));
  action.Execute();
  EXPECT_EQ(action.runs, 0);
  EXPECT_EQ(after, 1);
  yes.disconnect();
  EXPECT_FALSE(yes.connected());

  boost::signals2::connection outlived;
  {
    CountingAction shortLived;
    outlived = shortLived.AttachOnPostExecute([] {});
    EXPECT_TRUE(outlived.connected());
  }
  EXPECT_FALSE(outlived.connected());
}

}  // namespace
}  // namespace task_test
