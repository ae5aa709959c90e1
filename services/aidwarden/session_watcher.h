#pragma once
// Keeps the set of active login sessions and tells its subscribers, in ascending order of the
// session ids, of each session that became active and each that stopped being active. A thread
// of its own follows the source's changes between Start and Stop. Subscribers are called with
// the watcher's lock held, from Start, Stop or the watcher's thread.

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "services/aidwarden/session_source.h"

namespace Aidwarden {

class SessionWatcher {
 public:
  using Subscriber = std::function<void(std::uint32_t sessionId)>;

  explicit SessionWatcher(SessionSource& source);
  // Stops the thread if it still runs.
  ~SessionWatcher();
  SessionWatcher(const SessionWatcher&) = delete;
  SessionWatcher& operator=(const SessionWatcher&) = delete;

  void OnSessionStarted(Subscriber subscriber);
  void OnSessionEnded(Subscriber subscriber);

  // Takes the current set and starts the thread; a source that cannot be listed leaves the
  // watcher without a thread and raises nothing.
  void Start();
  // Ends the thread, then ends every known session.
  void Stop();
  // Recomputes the set and tells the differences; raises what the source raises.
  void Update();

 private:
  void Follow();
  void Publish(const std::set<std::uint32_t>& next);

  SessionSource& source_;
  std::recursive_mutex mutex_;
  std::set<std::uint32_t> active_;
  std::vector<Subscriber> started_;
  std::vector<Subscriber> ended_;
  std::thread thread_;
};

}  // namespace Aidwarden
