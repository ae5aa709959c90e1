#pragma once
// A transfer run on a worker thread under a progress dialog: the job is both the dialog's
// progress model and its future. Progress and completion are raised under the progress lock,
// cancellation under the future's lock, on the worker thread; observers hand them on to their
// windows by posting. The failure handler is posted to the GUI thread: the worker never touches
// a window.
//
// Construct on the GUI thread, Start once, and destroy after the dialog: the destructor of each
// worker asks a transfer still running to stop and waits for its thread.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"

namespace WebServices {

class LoadWorkerBase : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  using FailureHandler = std::function<void()>;

  explicit LoadWorkerBase(FailureHandler onFailure);
  ~LoadWorkerBase() override;
  LoadWorkerBase(const LoadWorkerBase&) = delete;
  LoadWorkerBase& operator=(const LoadWorkerBase&) = delete;

  // OnStart, then a new worker thread running Run (a thread of an earlier start is joined first).
  void Start();
  // Joins the worker thread when it runs.
  void WaitForThread();
  // Replaces the failure handler (an empty one shows nothing).
  void SetFailureHandler(FailureHandler onFailure);

  int GetProgress() const override { return progress_.load(); }
  bool HasText() const override { return !GetProgressText().empty(); }
  std::wstring GetText() const override { return GetProgressText(); }
  virtual std::wstring GetProgressText() const = 0;

  bool IsCancellable() const override { return true; }
  // Sets the cancelled flag once and raises PropertyCancelled; false when it was set already.
  bool Cancel() override;
  // Also true while the worker is being destroyed.
  bool IsCancelled() const override;

 protected:
  virtual void OnStart() {}
  // The thread body.
  virtual void Run() = 0;
  // Runs the job unless cancelled; true when it succeeded. A job that fails without being
  // cancelled posts the failure handler to the GUI thread and then cancels the worker.
  bool Execute(const std::function<bool()>& job);
  virtual void OnCompleted() = 0;

  void SetProgress(int percent);
  void NotifyCompleted();
  // Each worker's destructor calls it first, while its own members still live.
  void StopAndWait();

 private:
  mutable std::mutex futureLock_;
  std::mutex progressLock_;
  FailureHandler onFailure_;
  std::atomic<int> progress_{0};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> stopping_{false};
  std::jthread thread_;
};

}  // namespace WebServices
