/*
 * Runs a job on one thread and reports how it goes through events. Start launches the derived
 * class's Run, which can call Execute, SetProgress and NotifyCompleted; a failed Execute ends in
 * Cancel. Two flags stop the work: cancelled_ comes with an event, while stopping_ is set silently
 * by StopAndWait.
 */
#include "main/webservices/load_worker_base.h"

#include "platform/ui/gui_thread.h"

namespace WebServices {

LoadWorkerBase::LoadWorkerBase(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

LoadWorkerBase::~LoadWorkerBase() { StopAndWait(); }

void LoadWorkerBase::Start() {
  OnStart();
  WaitForThread();
  thread_ = std::jthread([this] { Run(); });
}

void LoadWorkerBase::WaitForThread() {
  if (thread_.joinable()) thread_.join();
}

void LoadWorkerBase::SetFailureHandler(FailureHandler onFailure) {
  std::lock_guard lock(futureLock_);
  onFailure_ = std::move(onFailure);
}

bool LoadWorkerBase::Cancel() {
  std::lock_guard lock(futureLock_);
  if (cancelled_.exchange(true)) return false;
  ObserverGUI::Future::Fire({this, PropertyCancelled});
  return true;
}

bool LoadWorkerBase::IsCancelled() const { return cancelled_.load() || stopping_.load(); }

bool LoadWorkerBase::Execute(const std::function<bool()>& job) {
  if (IsCancelled()) return false;
  if (job && job()) return true;
  // The handler is copied and the lock released before Cancel below, which locks the same
  // non-recursive mutex and would otherwise deadlock. The copy also stays valid during a
  // concurrent SetFailureHandler.
  FailureHandler handler;
  {
    std::lock_guard lock(futureLock_);
    handler = onFailure_;
  }
  if (handler && !IsCancelled()) {
    // Posted before the cancellation, so that the message comes before the dialog closes.
    Platform::Ui::GuiThread::Post(std::move(handler));
    Cancel();
  }
  return false;
}

void LoadWorkerBase::SetProgress(int percent) {
  std::lock_guard lock(progressLock_);
  progress_ = percent;
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
}

void LoadWorkerBase::NotifyCompleted() {
  std::lock_guard lock(progressLock_);
  OnCompleted();
}

void LoadWorkerBase::StopAndWait() {
  stopping_ = true;
  WaitForThread();
}

}  // namespace WebServices
