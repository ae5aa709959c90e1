// The progress dialog driven by a job on a real worker thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/progress/thread_launcher.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace progress_dialog_test {
namespace {

using ObserverGUI::Controls::ProgressDialog;
using namespace std::chrono_literals;

// A job of `steps` steps that reports each one; it stops early when cancelled, and with `untilCancelled`
// it runs until it is.
class Job : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  explicit Job(bool cancellable = true) : cancellable_(cancellable) {}

  int GetProgress() const override { return progress_.load(); }
  bool HasText() const override { return true; }
  std::wstring GetText() const override {
    std::lock_guard lock(mutex_);
    return text_;
  }
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return cancellable_; }
  bool Cancel() override {
    if (done_ || cancelled_.exchange(true)) return false;
    ++cancels;
    wake_.notify_all();
    ObserverGUI::Future::Fire({this, PropertyCancelled});
    return true;
  }
  bool IsCancelled() const override { return cancelled_.load(); }

  void Run(int steps, bool untilCancelled = false) {
    for (int i = 1; i <= steps && !cancelled_; ++i) {
      progress_ = i * 100 / steps;
      {
        std::lock_guard lock(mutex_);
        text_ = L"Step " + std::to_wstring(i * 100 / steps / 50);
      }
      ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
    }
    if (untilCancelled) {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, 5s, [this] { return cancelled_.load(); });
    }
    done_ = true;
    ObserverGUI::Future::Fire({this, PropertyDone});
  }

  std::atomic<int> cancels{0};

 private:
  const bool cancellable_;
  std::atomic<int> progress_{0};
  std::atomic<bool> done_{false}, cancelled_{false};
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::wstring text_;
};

TEST(ProgressDialogTest, AWorkerDrivesTheBarAndDoneEndsTheDialog) {
  for (int events : {50, 10000}) {
    SCOPED_TRACE(events);
    Job job;
    ObserverGUI::ThreadLauncher launcher([&] { job.Run(events); });
    ProgressDialog dialog(&job, &job);
    dialog.SetText(L"Document \"a.pdf\" saving");
    dialog.AddActionHandler([&] { launcher(); });
    KeloTest::ScriptedResponder responder;
    bool responsive = false;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Document \"a.pdf\" saving");
      // The GUI thread keeps turning while the job reports.
      Platform::Ui::GuiThread::Post([&] { responsive = true; });
    });
    EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
    launcher.Join();
    KeloTest::WaitUntil([&] { return responsive; });
    EXPECT_TRUE(responsive);
    EXPECT_EQ(dialog.ItemPosition(ProgressDialog::BarId), 100);
    EXPECT_EQ(dialog.ItemText(ProgressDialog::BarId), L"Step 2");
    EXPECT_GE(dialog.Bar().Updates(), 1);
    EXPECT_LE(dialog.Bar().Updates(), events + 1);
    EXPECT_EQ(job.cancels, 0);
    dialog.Detach();
  }
}

TEST(ProgressDialogTest, StopAndEscapeCancelOnce) {
  const struct {
    const char* what;
    std::function<void(Platform::Ui::Dialog&)> act;
  } cases[] = {
      {"Stop", [](Platform::Ui::Dialog& d) { d.Click(ProgressDialog::StopId); }},
      {"Stop twice",
       [](Platform::Ui::Dialog& d) {
         d.Click(ProgressDialog::StopId);
         d.Click(ProgressDialog::StopId);
       }},
      {"Stop from the keyboard",
       [](Platform::Ui::Dialog& d) {
         d.SetDefaultItem(ProgressDialog::StopId);  // gives it the focus
         KeloTest::PressKeyOnFocus(d, KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Space));
       }},
      {"Escape", [](Platform::Ui::Dialog& d) { KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x1B)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Job job;
    ObserverGUI::ThreadLauncher launcher([&] { job.Run(3, true); });
    ProgressDialog dialog(&job, &job);
    dialog.AddActionHandler([&] { launcher(); });
    KeloTest::ScriptedResponder responder;
    responder.Dialog(c.act);
    EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
    launcher.Join();
    dialog.Detach();
    EXPECT_EQ(job.cancels, 1);
    EXPECT_TRUE(job.IsCancelled());
  }
}

TEST(ProgressDialogTest, TheCloseBoxWaitsForStopWhileTheJobRuns) {
  Job job;
  ObserverGUI::ThreadLauncher launcher([&] { job.Run(3, true); });
  ProgressDialog dialog(&job, &job);
  dialog.AddActionHandler([&] { launcher(); });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    KeloTest::CloseWindow(d);
    KeloTest::ProcessEvents();
    EXPECT_TRUE(d.IsRunning());
    EXPECT_EQ(job.cancels, 0);
    EXPECT_TRUE(d.HasCloseBox());
    EXPECT_TRUE(d.IsItemVisible(ProgressDialog::StopId));
    d.Click(ProgressDialog::StopId);
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  launcher.Join();
  EXPECT_EQ(job.cancels, 1);
}

TEST(ProgressDialogTest, AJobThatCannotBeCancelledHasNoStop) {
  Job job(false);
  std::atomic<bool> release{false};
  ObserverGUI::ThreadLauncher launcher([&] {
    while (!release) std::this_thread::sleep_for(1ms);
    job.Run(2);
  });
  ProgressDialog dialog(&job, &job);
  dialog.AddActionHandler([&] { launcher(); });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_FALSE(d.IsItemVisible(ProgressDialog::StopId));
    EXPECT_FALSE(d.HasCloseBox());
    EXPECT_EQ(d.ItemRect(ProgressDialog::BarId).right, d.ItemRect(ProgressDialog::StopId).right);
    release = true;
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  launcher.Join();
  EXPECT_EQ(job.cancels, 0);
}

TEST(ProgressDialogTest, AJobDoneBeforeTheWindowExistsStillEndsIt) {
  Job job;
  std::thread worker([&] { job.Run(4); });
  worker.join();  // done, and its events handled, before the dialog runs
  ProgressDialog dialog(&job, &job);
  KeloTest::ProcessEvents();
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog&) {});
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  dialog.Detach();
}

TEST(ProgressDialogTest, WithoutAModelTheBarRunsBusy) {
  Job job;
  ObserverGUI::ThreadLauncher launcher([&] { job.Run(1, true); });
  ProgressDialog dialog(nullptr, &job);
  dialog.AddActionHandler([&] { launcher(); });
  dialog.AddActionHandler([&] { dialog.SetText(L"Kelo PDF 5 upload"); });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.IsItemBusy(ProgressDialog::BarId));
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 upload");
    EXPECT_EQ(d.ItemText(ProgressDialog::StopId), L"Stop");
    d.Click(ProgressDialog::StopId);
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  launcher.Join();
  dialog.Detach();
}

TEST(ThreadLauncherTest, ASecondCallWhileRunningStartsNothing) {
  std::atomic<int> runs{0};
  std::atomic<bool> release{false};
  ObserverGUI::ThreadLauncher launcher([&] {
    ++runs;
    while (!release) std::this_thread::sleep_for(1ms);
  });
  launcher();
  launcher();
  release = true;
  launcher.Join();
  EXPECT_EQ(runs, 1);
  launcher();
  launcher.Join();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace progress_dialog_test
