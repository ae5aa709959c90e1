#include "panekit/common/task.h"

#include <exception>

#include "common/caught_exception.h"

namespace Common {
namespace {

thread_local std::stop_token currentRun;

// Raised by InterruptionPoint; caught where the run began, so it never reaches the caller.
struct RunInterrupted {};

}  // namespace

Task::~Task() {
  Stop();
  Join();
}

void Task::Start() {
  threads_.emplace_back([this](std::stop_token token) { DoInBackgroundInternal(std::move(token)); });
}

void Task::Stop() {
  for (std::jthread& thread : threads_)
    if (thread.joinable()) thread.request_stop();
}

void Task::Join() {
  for (std::jthread& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

bool Task::Joinable() const { return !threads_.empty() && threads_.back().joinable(); }

bool Task::StopRequested() { return currentRun.stop_requested(); }

void Task::InterruptionPoint() {
  if (currentRun.stop_requested()) throw RunInterrupted();
}

void Task::DoInBackgroundInternal(std::stop_token token) {
  currentRun = std::move(token);
  try {
    OnStarted();
    try {
      DoInBackground();
      if (currentRun.stop_requested())
        OnStoped();
      else
        OnFinished();
    } catch (const std::exception& error) {
      OnError(error.what());
    }
  } catch (const RunInterrupted&) {
    // An interrupted run ends without a signal.
  } catch (...) {
    // An exception of another kind (or from a slot of OnStarted or OnError) ends the run without a
    // signal rather than the process.
    LogCaught("panekit/common", "a background task failed outside its error signal; the run ends");
  }
}

}  // namespace Common
