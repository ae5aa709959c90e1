#pragma once
// Work that runs on a thread of its own and reports its course through signals, all raised on
// that thread: started, then finished, stopped (the work returned after Stop asked it to) or
// failed (a standard exception, with its text). Stopping is cooperative: the work asks
// StopRequested(), or calls InterruptionPoint(), which ends the run without a signal. A task
// joins its threads when it is destroyed, so no run outlives it; a derived class whose work may
// still be running should call Stop() and Join() in its own destructor.

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/signals2/signal.hpp>

#include <thread>
#include <vector>

namespace Common {

class Task : private boost::noncopyable {
 public:
  using Slot = boost::signals2::slot<void(), boost::function<void()>>;
  using ErrorSlot = boost::signals2::slot<void(const char*), boost::function<void(const char*)>>;

  // Starts a run on a new thread. A run still going on goes on; Stop and Join reach it too.
  // Raises std::system_error when no thread can be made.
  void Start();
  // Asks every run still going on to stop and returns at once.
  void Stop();
  // Does nothing: pausing is declared for clients only.
  void Pause() {}
  // Waits for every run to end.
  void Join();
  bool Joinable() const;

  boost::signals2::connection AttachOnStarted(const Slot& slot) { return OnStarted.connect(slot); }
  boost::signals2::connection AttachOnStoped(const Slot& slot) { return OnStoped.connect(slot); }
  boost::signals2::connection AttachOnPaused(const Slot& slot) { return OnPaused.connect(slot); }
  boost::signals2::connection AttachOnFinished(const Slot& slot) { return OnFinished.connect(slot); }
  boost::signals2::connection AttachOnError(const ErrorSlot& slot) { return OnError.connect(slot); }

 protected:
  Task() = default;
  // Asks every run to stop and waits for them.
  virtual ~Task();

  virtual void DoInBackground() = 0;
  // On the task's thread: whether Stop was called for this run.
  static bool StopRequested();
  // On the task's thread: ends the run, without a signal, when Stop was called.
  static void InterruptionPoint();

 private:
  void DoInBackgroundInternal(std::stop_token token);

  boost::signals2::signal<void()> OnStarted;
  boost::signals2::signal<void()> OnStoped;
  boost::signals2::signal<void()> OnPaused;
  boost::signals2::signal<void()> OnFinished;
  boost::signals2::signal<void(const char*)> OnError;
  // Earlier runs first; the last one is the current run.
  std::vector<std::jthread> threads_;
};

}  // namespace Common
