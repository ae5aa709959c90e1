// The progress window of a Core::Thread worker, driven by real worker threads: the worker waits for
// the window, then only posts; Stop waits for it on the GUI thread; a window made not closable
// stays until the worker allows and asks for the close.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/objects/base/thread.h"
#include "main/dialogs/progress/worker_progress_dialog.h"
#include "platform/event.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace worker_progress_dialog_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// The Esc command and the close box, as the window system gives them.
class Dialog : public Dialogs::ProgressDialog {
 public:
  using Dialogs::ProgressDialog::OnClose;
  using Dialogs::ProgressDialog::OnCommand;
  using Dialogs::ProgressDialog::ProgressDialog;
};

// Waits for the window, then runs its body.
class Worker : public Core::Thread {
 public:
  explicit Worker(Platform::Event& ready) : ready_(ready) {}
  ~Worker() override { Stop(); }
  std::function<void(Worker&)> body;
  std::atomic<bool> sawStop{false};
  bool Stopping() const { return StopRequested(); }

 protected:
  std::uint32_t Run() override {
    ready_.Wait(Platform::Wait::Infinite);
    body(*this);
    return 0;
  }

 private:
  Platform::Event& ready_;
};

TEST(WorkerProgressDialogTest, PercentagesAreClampedAndTheFractionDropped) {
  const struct {
    float percent;
    int position;
  } cases[] = {{-5.0f, 0}, {0.0f, 0}, {37.9f, 37}, {99.99f, 99}, {100.0f, 100}, {250.0f, 100}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(Dialogs::ProgressDialog::BarPosition(c.percent), c.position) << c.percent;
  // From a worker started before the window exists: its first report reaches the bar.
  for (const auto& c : {cases[0], cases[2], cases[5]}) {
    Platform::Event ready(true);
    Worker worker(ready);
    Dialog dialog(&worker, &ready, true);
    worker.body = [&](Worker&) {
      dialog.SetTitle(L"Printing");
      dialog.SetProgressText(L"Report.pdf 1/3");
      dialog.PostPercent(c.percent);
      dialog.PostCloseRequest();
    };
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(dialog.ItemPosition(Dialogs::ProgressDialog::BarId), c.position) << c.percent;
    EXPECT_EQ(dialog.Title(), L"Kelo PDF 5 - Printing");
    EXPECT_EQ(dialog.ItemText(Dialogs::ProgressDialog::BarId), L"Report.pdf 1/3");
    EXPECT_EQ(dialog.ItemText(Dialogs::ProgressDialog::StopId), L"Stop");
  }
}

TEST(WorkerProgressDialogTest, ANonClosableWindowStaysUntilTheWorkerAllowsAndAsksForTheClose) {
  Platform::Event ready(true), finish(true);
  Worker worker(ready);
  Dialog dialog(&worker, &ready, false);
  worker.body = [&](Worker&) {
    finish.Wait(Platform::Wait::Infinite);
    dialog.closable = true;
    dialog.PostCloseRequest();
  };
  ASSERT_TRUE(worker.Start());
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_FALSE(d.IsItemVisible(Dialogs::ProgressDialog::StopId));
    EXPECT_FALSE(d.HasCloseBox());
    // The template's bar is 203 x 15 units.
    const Math::RECT bar = d.ItemRect(Dialogs::ProgressDialog::BarId), size = d.MapDialogRect({0, 0, 203, 15});
    EXPECT_EQ(bar.right - bar.left, size.right + Dialogs::ProgressDialog::BarWidening);
    EXPECT_EQ(bar.bottom - bar.top, size.bottom);
    dialog.OnCommand(Cancel);
    dialog.OnClose();
    dialog.PostCloseRequest();  // dropped: the worker has not allowed it
    EXPECT_TRUE(d.IsRunning());
    EXPECT_TRUE(worker.IsRunning());
    finish.Set();
  });
  EXPECT_EQ(dialog.DoModal(), Ok);
  EXPECT_FALSE(worker.IsRunning());
}

TEST(WorkerProgressDialogTest, StopDisablesAtOnceAndReturnsAfterTheWorkerEnded) {
  Platform::Event ready(true);
  Worker worker(ready);
  Dialog dialog(&worker, &ready, true);
  worker.body = [&](Worker& self) {
    // A long step that looks at its stop flag.
    while (!self.Stopping()) std::this_thread::yield();
    self.sawStop = true;
    dialog.PostPercent(50.0f);  // posting while the GUI thread waits in Stop does not block
  };
  ASSERT_TRUE(worker.Start());
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.HasCloseBox());
    d.Click(Dialogs::ProgressDialog::StopId);
    EXPECT_FALSE(d.IsItemEnabled(Dialogs::ProgressDialog::StopId));
    EXPECT_TRUE(worker.sawStop);
    EXPECT_FALSE(worker.IsRunning());
  });
  EXPECT_EQ(dialog.DoModal(), Ok);
}

TEST(WorkerProgressDialogTest, EscapeEndsAClosableWindowWithoutStoppingTheWorker) {
  Platform::Event ready(true);
  Worker worker(ready);
  Dialog dialog(&worker, &ready, true);
  worker.body = [](Worker& self) {
    while (!self.Stopping()) std::this_thread::yield();
    self.sawStop = true;
  };
  ASSERT_TRUE(worker.Start());
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog&) { dialog.OnCommand(Cancel); });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  EXPECT_TRUE(worker.IsRunning());
  EXPECT_FALSE(worker.sawStop);
  // The owner stops it itself.
  worker.Stop();
  EXPECT_TRUE(worker.sawStop);
}

}  // namespace
}  // namespace worker_progress_dialog_test
