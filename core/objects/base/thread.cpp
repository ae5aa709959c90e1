#include "core/objects/base/thread.h"

namespace Core {

Thread::~Thread() { Stop(); }

bool Thread::Start() {
  if (running_.load()) return false;
  // A worker that ended by itself still has to be joined before its handle is reused.
  if (thread_.joinable()) thread_.join();
  // Cleared here, not in the worker: a Stop() right after Start() must not be lost.
  stopRequest_.store(false);
  running_.store(true);
  try {
    thread_ = std::thread(&Thread::Entry, this);
  } catch (...) {
    running_.store(false);
    throw;
  }
  return true;
}

void Thread::Entry() {
  exitCode_.store(Run());
  running_.store(false);
}

void Thread::Stop() {
  stopRequest_.store(true);
  if (thread_.joinable()) thread_.join();
  running_.store(false);
  stopRequest_.store(false);
}

}  // namespace Core
