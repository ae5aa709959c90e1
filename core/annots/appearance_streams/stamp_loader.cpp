#include "core/annots/appearance_streams/stamp_loader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/annots/appearance_streams/predefined_app_streams_man.h"

namespace Core {

StampLoader::StampLoader(PredefinedAppStreamsMan& owner, Report onQueueBuilt)
    : owner_(owner), onQueueBuilt_(std::move(onQueueBuilt)) {}

StampLoader::~StampLoader() { Stop(); }

void StampLoader::Request(std::int32_t index) {
  std::thread finished;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (stopped_ || owner_.IsKeptOrBuildingLocked(index)) return;
    if (std::find(queue_.begin(), queue_.end(), index) != queue_.end()) return;
    queue_.push_back(index);
    if (running_) return;
    running_ = true;
    finished = std::move(thread_);
    thread_ = std::thread(&StampLoader::Run, this);
  }
  // The previous thread cleared the running flag as its last step: it has ended or is ending.
  if (finished.joinable()) finished.join();
}

void StampLoader::Stop() {
  std::thread stopping;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    queue_.clear();
    running_ = false;
    stopped_ = true;
    stopping = std::move(thread_);
  }
  idle_.notify_all();
  if (!stopping.joinable()) return;
  // From the loader thread itself (its report) there is nothing to wait for.
  if (stopping.get_id() == std::this_thread::get_id()) {
    stopping.detach();
  } else {
    stopping.join();
  }
}

bool StampLoader::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(mutex_);
  return idle_.wait_for(hold, timeout, [&] { return !running_; });
}

std::size_t StampLoader::GetQueueSize() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return queue_.size();
}

bool StampLoader::IsRunning() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return running_;
}

void StampLoader::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    if (!running_) break;
    if (queue_.empty()) {
      // Reported while still running: stamps asked for from the report are built by this thread.
      hold.unlock();
      if (onQueueBuilt_) onQueueBuilt_();
      hold.lock();
      if (running_ && !queue_.empty()) continue;
      running_ = false;
      break;
    }
    const std::int32_t index = queue_.front();
    if (!owner_.IsKeptOrBuildingLocked(index)) {
      hold.unlock();
      try {
        owner_.BuildStampAppearance(index);
      } catch (const std::exception&) {
        // Left unbuilt: a later request tries again.
      }
      hold.lock();
    }
    if (!queue_.empty() && queue_.front() == index) queue_.pop_front();
  }
  idle_.notify_all();
}

}  // namespace Core
