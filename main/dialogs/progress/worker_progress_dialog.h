#pragma once
// The modal progress window of a worker built on Core::Thread (printing, text structuring,
// comparison, batch work): a bar and, when the work may be stopped, a Stop button. The worker
// waits on the ready event, which the dialog signals once its controls exist, and from then on
// only posts: the percentage, the title, the bar's text and the close request. Stop (and the close
// box, and a posted close request) stops the worker on the GUI thread, waiting for it to end, and
// ends the dialog with Ok; Esc ends it with Cancel and leaves the worker running. A dialog made not
// closable has neither Stop nor close box and ignores Esc and close requests until the worker has
// set `closable`, which it does just before its close request.
//
// The owner: make a manual-reset event, construct the dialog, start the worker, DoModal on the
// GUI thread; after an Esc it stops the worker itself.

#include <atomic>
#include <memory>
#include <string>

#include "main/dialogs/progress/print_progress_sink.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Thread;
}

namespace Platform {
class Event;
}

namespace Dialogs {

class ProgressDialog : public SkinDialog, public PrintProgressSink {
 public:
  static constexpr int TemplateId = 5400, StopId = 5401, BarId = 5402;
  // How much wider the bar is without the Stop button.
  static constexpr int BarWidening = 91;

  // Neither `worker` nor `ready` is owned; both must outlive the dialog's run.
  ProgressDialog(Core::Thread* worker, Platform::Event* ready, bool closable, Platform::Ui::Window* parent = nullptr);
  ~ProgressDialog() override;

  // Whether Stop, the close box and Esc act, and whether a close request ends the dialog. The
  // worker sets it before its close request.
  std::atomic<bool> closable;

  // Worker-safe: each posts to the GUI thread and returns at once.
  void PostPercent(float percent) override;
  void SetTitle(const std::wstring& text);
  void SetProgressText(const std::wstring& text);
  // The close request: handled on the GUI thread as the close box is.
  void PostCloseRequest();

  // The bar position of a percentage.
  static int BarPosition(float percent);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;

 private:
  // Runs `task` on the GUI thread while the dialog exists.
  void PostToDialog(std::function<void()> task);
  // Stop pressed, or a close that is allowed.
  void StopWorker();

  Core::Thread* worker_;
  Platform::Event* ready_;
  std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace Dialogs
