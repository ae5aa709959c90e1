// The combine dialog's states: which controls each enables, Stop, Cancel and the result.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "main/convert/combine/combine_files_controller.h"
#include "main/convert/import/new_pdf_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace ConvertTest::combine_files_controller_oracle_test {
namespace {

namespace fs = std::filesystem;
using Converter::Combine::CombineFilesController;
using Controls = CombineFilesController::Controls;
using State = CombineFilesController::State;

// The GUI thread's queue, run by the test.
class Queue {
 public:
  // The controller's worker posts from its own thread while the test thread may be waiting in
  // RunUntil, so the lock guards tasks_ on both sides and the notify wakes the waiting side.
  void Post(std::function<void()> task) {
    std::lock_guard guard(lock_);
    tasks_.push_back(std::move(task));
    ready_.notify_all();
  }
  // Runs tasks until `until` holds.
  void RunUntil(const std::function<bool()>& until) {
    // The condition is tested on the test thread, before each task and without the lock. It has to
    // become true through a queued task, because an empty queue is waited on without a time limit.
    while (!until()) {
      std::unique_lock guard(lock_);
      ready_.wait(guard, [&] { return !tasks_.empty(); });
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      // The lock is let go before the task runs: a task that posts another one would otherwise
      // lock the same mutex twice and hang.
      guard.unlock();
      task();
    }
  }

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

// Gives null when the file does not load, so the callers can tell a bad file from an empty
// document.
std::shared_ptr<Core::Document> Load(const fs::path& path) {
  auto document = std::make_shared<Converter::Import::NewPdfDocument>();
  return document->LoadTemplate(path) ? document : nullptr;
}

class CombineFilesControllerOracleTest : public ::testing::Test {
 protected:
  // The port functions hold `this`, so a controller made from them must go before the fixture
  // does; both tests keep theirs as locals of the test body.
  CombineFilesController::Ports Ports() {
    CombineFilesController::Ports ports;
    ports.post = [this](std::function<void()> task) { queue_.Post(std::move(task)); };
    ports.end = [this] { ++ends_; };
    ports.hasOpenDocuments = [this] { return openDocuments_; };
    ports.load = [this](const fs::path& path) {
      // Holds the load until the test sets the promise, which keeps the controller busy for as
      // long as the checks need. A promise gives out its future once, so one promise can hold one
      // file: a second get_future would throw std::future_error.
      if (hold_) hold_->get_future().wait();
      return Load(path);
    };
    ports.job.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
    ports.job.load = Load;
    // No to going on after a row that was not added.
    ports.job.askContinue = [](const std::wstring&, bool) { return false; };
    ports.job.resultName = [this] { return scratch_ / "Combine Café.pdf"; };
    ports.workParent = scratch_ / "work";
    return ports;
  }

  Queue queue_;
  KeloTest::ScratchFolder scratch_;
  int ends_ = 0;
  bool openDocuments_ = false;
  std::promise<void>* hold_ = nullptr;
};

TEST_F(CombineFilesControllerOracleTest, ControlsOfEachStateAndTheCombinesOutcome) {
  const fs::path hello = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(hello);
  CombineFilesController controller(Ports());
  Controls empty;
  empty.addFiles = empty.addFolder = empty.list = true;
  EXPECT_EQ(controller.GetControls(), empty);
  // The port reads this flag when it is called, so the next GetControls sees the change without
  // the controller being told.
  openDocuments_ = true;
  empty.addOpenedFiles = true;
  EXPECT_EQ(controller.GetControls(), empty);

  // Loading: only Stop, with the progress bar.
  std::promise<void> hold;
  // Set before AddFiles, since the load that follows reads it.
  hold_ = &hold;
  controller.AddFiles({hello});
  Controls loading;
  loading.stop = loading.progressShown = true;
  EXPECT_EQ(controller.GetState(), State::Loading);
  EXPECT_EQ(controller.GetControls(), loading);
  hold.set_value();
  queue_.RunUntil([&] { return controller.GetState() == State::Idle; });
  // The future of `hold` has been taken by now, so a further held load must not find the pointer.
  hold_ = nullptr;

  // With one row there is nothing to change places with, so the two move buttons stay off until a
  // second row comes.
  Controls one = empty;
  one.remove = one.removeAll = one.attachments = one.combine = true;
  EXPECT_EQ(controller.GetControls(), one);
  // No such file is in the scratch folder. The row is accepted all the same, and fails when the
  // combine reaches it.
  controller.List().Add(Converter::Combine::CombineFileList::PathRow(scratch_ / "Документы.docx"));
  // Takes the new row from index 1 to index 0, so that the failing row comes first.
  controller.List().MoveUp({1});
  Controls two = one;
  two.moveUp = two.moveDown = true;
  EXPECT_EQ(controller.GetControls(), two);

  // A failed combine (the first row does not convert, and the user does not go on) leaves the rows.
  controller.Combine(false);
  EXPECT_EQ(controller.GetControls(), loading);
  queue_.RunUntil([&] { return controller.GetState() != State::Combining; });
  EXPECT_EQ(controller.GetState(), State::Idle);
  // Both rows are still there after the failure, so the user could change the list and combine
  // again.
  EXPECT_EQ(controller.List().Size(), 2u);
  EXPECT_TRUE(controller.ResultPath().empty());
  EXPECT_EQ(ends_, 0);

  // A completed one ends the dialog with its result.
  controller.List().Remove({0});
  controller.Combine(false);
  queue_.RunUntil([&] { return controller.GetState() != State::Combining; });
  EXPECT_EQ(controller.GetState(), State::Ended);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(fs::exists(controller.ResultPath()));
}

TEST_F(CombineFilesControllerOracleTest, CancelEndsAtOnceWhenIdleAndThroughTheWorkerWhenBusy) {
  const fs::path hello = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(hello);
  {
    CombineFilesController controller(Ports());
    EXPECT_TRUE(controller.Cancel());
    // The idle controller has called the end port within Cancel itself: no queued task was run
    // before this check.
    EXPECT_EQ(ends_, 1);
  }
  // A second controller on the same fixture, so ends_ goes on from 1 and the end of this one makes
  // it 2.
  CombineFilesController controller(Ports());
  std::promise<void> hold;
  hold_ = &hold;
  controller.AddFiles({hello, hello, hello});
  EXPECT_FALSE(controller.Cancel()) << "busy: the worker ends the dialog";
  EXPECT_EQ(ends_, 1);
  hold.set_value();
  queue_.RunUntil([&] { return controller.GetState() == State::Ended; });
  EXPECT_EQ(ends_, 2);
  // The held file may still be added or be dropped, so 0 and 1 rows are both right. Two or three
  // would mean that loading went on after Cancel.
  EXPECT_LE(controller.List().Size(), 1u) << "loading stops before the next file";
  EXPECT_TRUE(controller.ResultPath().empty());
}

}  // namespace
}  // namespace ConvertTest::combine_files_controller_oracle_test
