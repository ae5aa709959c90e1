#include "services/aidwarden/session_watcher.h"

#include <stdexcept>

namespace Aidwarden {

SessionWatcher::SessionWatcher(SessionSource& source) : source_(source) {}

SessionWatcher::~SessionWatcher() {
  if (thread_.joinable()) {
    source_.Wake();
    thread_.join();
  }
}

void SessionWatcher::OnSessionStarted(Subscriber subscriber) {
  std::lock_guard lock(mutex_);
  started_.push_back(std::move(subscriber));
}

void SessionWatcher::OnSessionEnded(Subscriber subscriber) {
  std::lock_guard lock(mutex_);
  ended_.push_back(std::move(subscriber));
}

void SessionWatcher::Start() {
  try {
    Update();
  } catch (const std::runtime_error&) {
    return;
  }
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { Follow(); });
}

void SessionWatcher::Stop() {
  if (thread_.joinable()) {
    source_.Wake();
    thread_.join();
  }
  Publish({});
}

void SessionWatcher::Update() {
  std::lock_guard lock(mutex_);
  std::set<std::uint32_t> next;
  for (const auto& [id, state] : source_.Sessions()) {
    if (state == "active") next.insert(id);
  }
  Publish(next);
}

void SessionWatcher::Publish(const std::set<std::uint32_t>& next) {
  std::lock_guard lock(mutex_);
  for (const auto id : active_) {
    if (!next.contains(id)) {
      for (const auto& subscriber : ended_) subscriber(id);
    }
  }
  for (const auto id : next) {
    if (!active_.contains(id)) {
      for (const auto& subscriber : started_) subscriber(id);
    }
  }
  active_ = next;
}

void SessionWatcher::Follow() {
  for (;;) {
    try {
      if (!source_.Wait()) return;
    } catch (const std::runtime_error&) {
      // A wait that fails fails again at once: the thread ends rather than spin.
      return;
    }
    try {
      Update();
    } catch (const std::runtime_error&) {
      // The set stays as it was until the next change can be listed.
    }
  }
}

}  // namespace Aidwarden
