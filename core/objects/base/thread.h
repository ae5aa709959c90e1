#pragma once
// Base of job objects that run one worker routine on a thread of their own. The worker polls
// StopRequested() between its steps; Stop() asks it to end and waits for it.
//
// A derived class must call Stop() in its own destructor: by the time ~Thread runs, the derived
// part that Run() uses is gone.

#include <atomic>
#include <cstdint>
#include <thread>

namespace Core {

class Thread {
 public:
  Thread() = default;
  // Does what Stop() does, so a job never outlives its thread.
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the worker; false (and nothing done) while it is running. Raises std::system_error
  // when no thread can be created.
  virtual bool Start();
  // Sets the stop request and waits for the worker to end; must not be called from the worker.
  void Stop();

  bool IsRunning() const { return running_.load(); }
  std::uint32_t GetExitCode() const { return exitCode_.load(); }

 protected:
  // The worker routine; its result becomes the exit code.
  virtual std::uint32_t Run() = 0;
  bool StopRequested() const { return stopRequest_.load(); }

 private:
  void Entry();

  std::thread thread_;
  std::atomic<bool> stopRequest_{false};
  std::atomic<std::uint32_t> exitCode_{0};
  std::atomic<bool> running_{false};
};

}  // namespace Core
