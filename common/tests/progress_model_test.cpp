#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"

namespace progress_model_test {
namespace {

using ObserverGUI::Future;
using ObserverGUI::ProgressModel;
using ChangeEvent = ObserverGUI::Events::ChangeEvent<ProgressModel>;
using PropertyChangeEvent = ObserverGUI::Events::PropertyChangeEvent<Future>;

// A job in the manner of a conversion: cancellable until it is done or already cancelled.
class CountingJob : public ProgressModel, public Future {
 public:
  int GetProgress() const override { return progress_.load(); }
  bool HasText() const override { return true; }
  std::wstring GetText() const override {
    std::lock_guard lock(textMutex_);
    return text_;
  }

  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override {
    if (done_.load()) return false;
    bool expected = false;
    if (!cancelled_.compare_exchange_strong(expected, true)) return false;
    Future::Fire(PropertyChangeEvent(this, Future::PropertyCancelled));
    return true;
  }
  bool IsCancelled() const override { return cancelled_.load(); }

  // The worker's loop: one step per percent, stopping between steps when cancelled.
  void Run(const std::function<void(int)>& afterStep = {}) {
    for (int step = 1; step <= 100 && !IsCancelled(); ++step) {
      {
        std::lock_guard lock(textMutex_);
        text_ = L"Step " + std::to_wstring(step);
      }
      progress_.store(step);
      ProgressModel::Fire(ChangeEvent(this));
      if (afterStep) afterStep(step);
    }
    done_.store(true);
    Future::Fire(PropertyChangeEvent(this, Future::PropertyDone));
  }

 private:
  std::atomic<int> progress_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  mutable std::mutex textMutex_;
  std::wstring text_;
};

class RecordingChangeListener : public ObserverGUI::Events::ChangeListener<ProgressModel> {
 public:
  RecordingChangeListener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnChange(const ChangeEvent& event) override {
    log_.push_back(name_);
    source = event.source;
    thread = std::this_thread::get_id();
  }
  const ProgressModel* source = nullptr;
  std::thread::id thread;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Stands in for the GUI thread's message queue: handlers on the worker post, the GUI drains.
class GuiQueue {
 public:
  void Post(std::function<void()> message) {
    {
      std::lock_guard lock(mutex_);
      messages_.push_back(std::move(message));
    }
    ready_.notify_one();
  }
  // Runs posted messages on the calling thread until `finished` holds.
  void PumpUntil(const std::function<bool()>& finished) {
    while (!finished()) {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return !messages_.empty(); });
      auto message = std::move(messages_.front());
      messages_.pop_front();
      lock.unlock();
      message();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> messages_;
};

TEST(EventSourceTest, ListenersRunInConnectionOrderOnTheFiringThread) {
  CountingJob job;
  std::vector<std::string> log;
  RecordingChangeListener first(log, "first"), second(log, "second"), third(log, "third");
  ProgressModel& model = job;

  model.Fire(ChangeEvent(&job));  // nobody listens: nothing happens
  model.AddListener(&second);
  model.AddListener(&first);
  model.AddListener(&third);
  model.AddListener(&first);  // already connected: still called once
  model.Fire(ChangeEvent(&job));
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "third"}));
  EXPECT_EQ(first.source, &model);
  EXPECT_EQ(first.thread, std::this_thread::get_id());

  log.clear();
  model.RemoveListener(&first);
  model.RemoveListener(&first);  // not connected any more: ignored
  model.Fire(ChangeEvent(&job));
  EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
}

TEST(EventSourceTest, HandlerMayRemoveItselfWhileFiring) {
  struct SelfRemoving : ObserverGUI::Events::ChangeListener<ProgressModel> {
    void OnChange(const ChangeEvent& event) override {
      ++calls;
      event.source->RemoveListener(this);
    }
    int calls = 0;
  } listener;
  CountingJob job;
  ProgressModel& model = job;
  model.AddListener(&listener);
  model.Fire(ChangeEvent(&job));
  model.Fire(ChangeEvent(&job));
  EXPECT_EQ(listener.calls, 1);
}

struct PropertyRecorder : ObserverGUI::Events::PropertyChangeListener<Future> {
  void OnPropertyChange(const PropertyChangeEvent& event) override {
    std::lock_guard lock(mutex);
    properties.push_back(event.property);
  }
  std::vector<int> Properties() {
    std::lock_guard lock(mutex);
    return properties;
  }
  std::mutex mutex;
  std::vector<int> properties;
};

TEST(FutureTest, CancelIsTakenOnceAndNotAfterDone) {
  {
    CountingJob job;
    PropertyRecorder recorder;
    static_cast<Future&>(job).AddListener(&recorder);
    EXPECT_FALSE(job.IsCancelled());
    EXPECT_TRUE(job.Cancel());
    EXPECT_TRUE(job.IsCancelled());
    EXPECT_FALSE(job.Cancel());  // already cancelled: false, nothing raised
    EXPECT_EQ(recorder.Properties(), std::vector<int>{Future::PropertyCancelled});
  }
  {
    CountingJob job;
    PropertyRecorder recorder;
    static_cast<Future&>(job).AddListener(&recorder);
    job.Run();
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(job.GetProgress(), 100);
    EXPECT_FALSE(job.Cancel());  // done: false, nothing raised
    EXPECT_EQ(recorder.Properties(), std::vector<int>{Future::PropertyDone});
  }
}

// The pattern of a progress dialog: the bar and the dialog listen on the worker and post to the
// GUI thread, which cancels through the future and detaches before the job goes away.
TEST(ProgressAcrossThreadsTest, GuiFollowsProgressAndCancelsTheWorker) {
  CountingJob job;
  GuiQueue gui;

  struct Bar : ObserverGUI::Events::ChangeListener<ProgressModel> {
    explicit Bar(GuiQueue& gui) : gui(gui) {}
    void OnChange(const ChangeEvent& event) override {
      const int progress = event.source->GetProgress();
      const std::wstring text = event.source->HasText() ? event.source->GetText() : std::wstring();
      gui.Post([this, progress, text] {
        positions.push_back(progress);
        caption = text;
      });
    }
    GuiQueue& gui;
    std::vector<int> positions;  // GUI thread only
    std::wstring caption;  // GUI thread only
  } bar(gui);

  struct Dialog : ObserverGUI::Events::PropertyChangeListener<Future> {
    explicit Dialog(GuiQueue& gui) : gui(gui) {}
    void OnPropertyChange(const PropertyChangeEvent& event) override {
      const int property = event.property;
      gui.Post([this, property] {
        closes.push_back(property);
        if (property == Future::PropertyDone) finished = true;
      });
    }
    GuiQueue& gui;
    std::vector<int> closes;  // GUI thread only
    bool finished = false;  // GUI thread only
  } dialog(gui);

  ProgressModel& model = job;
  Future& future = job;
  model.AddListener(&bar);
  future.AddListener(&dialog);

  // The worker may not pass step 10 before the GUI has cancelled.
  std::mutex gate;
  std::condition_variable gateChanged;
  bool cancelSent = false;
  std::thread worker([&] {
    job.Run([&](int step) {
      if (step == 10) {
        std::unique_lock lock(gate);
        gateChanged.wait(lock, [&] { return cancelSent; });
      }
    });
  });

  bool cancelled = false;
  gui.PumpUntil([&] {
    if (!cancelled && !bar.positions.empty() && bar.positions.back() >= 10) {
      EXPECT_TRUE(future.Cancel());
      cancelled = true;
      {
        std::lock_guard lock(gate);
        cancelSent = true;
      }
      gateChanged.notify_one();
    }
    return dialog.finished;
  });
  worker.join();
  model.RemoveListener(&bar);
  future.RemoveListener(&dialog);

  EXPECT_TRUE(job.IsDone());
  EXPECT_TRUE(job.IsCancelled());
  EXPECT_EQ(job.GetProgress(), 10);  // stopped at the first step after the cancel
  ASSERT_EQ(bar.positions.size(), 10u);
  for (std::size_t i = 0; i < bar.positions.size(); ++i) EXPECT_EQ(bar.positions[i], static_cast<int>(i) + 1);
  EXPECT_EQ(bar.caption, L"Step 10");
  EXPECT_EQ(dialog.closes, (std::vector<int>{Future::PropertyCancelled, Future::PropertyDone}));
}

TEST(ProgressAcrossThreadsTest, RemovedListenerIsNeverCalledAgain) {
  CountingJob job;
  ProgressModel& model = job;

  struct Watched : ObserverGUI::Events::ChangeListener<ProgressModel> {
    void OnChange(const ChangeEvent&) override {
      if (removed.load()) lateCalls.fetch_add(1);
      calls.fetch_add(1);
    }
    std::atomic<bool> removed{false};
    std::atomic<int> calls{0};
    std::atomic<int> lateCalls{0};
  };

  for (int round = 0; round < 50; ++round) {
    auto listener = std::make_unique<Watched>();
    model.AddListener(listener.get());
    std::atomic<bool> stop{false};
    std::thread worker([&] {
      // The yield lets the remover take the listener lock between events on a busy machine.
      while (!stop.load()) {
        model.Fire(ChangeEvent(&job));
        std::this_thread::yield();
      }
    });
    while (listener->calls.load() == 0) std::this_thread::yield();
    model.RemoveListener(listener.get());
    listener->removed.store(true);
    const int callsAtRemoval = listener->calls.load();
    // Let the worker fire on; the listener must stay silent.
    for (int i = 0; i < 100; ++i) std::this_thread::yield();
    stop.store(true);
    worker.join();
    EXPECT_EQ(listener->lateCalls.load(), 0);
    EXPECT_EQ(listener->calls.load(), callsAtRemoval);
    listener.reset();  // safe to destroy once removed
  }
}

}  // namespace
}  // namespace progress_model_test
