#pragma once
// Builds standard stamps of one document on a background thread, in the order they were asked
// for; each index is queued at most once. The thread runs only while the queue holds work; when
// it has built everything queued it calls the owner's report (the program posts a redraw of the
// stamp gallery to the GUI thread; tests record it), then ends.
//
// Threads: Request comes from any thread and never waits for a stamp to be built. The mutex
// guards the queue, the running flag and the owner's stamp map; stamps are built outside it. The
// report runs on the loader thread without the mutex: it may ask for stamps again (they are
// built before the thread ends), but it must not destroy the owner.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace Core {

class PredefinedAppStreamsMan;

class StampLoader {
 public:
  using Report = std::function<void()>;

  StampLoader(PredefinedAppStreamsMan& owner, Report onQueueBuilt);
  // Stops: the stamp being built is finished, the rest of the queue is dropped.
  ~StampLoader();
  StampLoader(const StampLoader&) = delete;
  StampLoader& operator=(const StampLoader&) = delete;

  // Queues the index unless it is built, being built on request or queued; starts the thread.
  // Nothing once stopped.
  void Request(std::int32_t index);
  // For good: empties the queue and waits for the thread (not when called from it).
  void Stop();

  // Waits until the thread has ended; false when the time ran out.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  std::size_t GetQueueSize() const;
  bool IsRunning() const;

  std::mutex& GetMutex() const { return mutex_; }

 private:
  // The thread's body: builds the front index (left queued meanwhile, so it is not queued again),
  // takes it out, and goes on until the queue is empty or the loader stops.
  void Run();

  std::list<std::int32_t> queue_;
  bool running_ = false;
  bool stopped_ = false;
  std::thread thread_;
  PredefinedAppStreamsMan& owner_;
  Report onQueueBuilt_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
};

}  // namespace Core
