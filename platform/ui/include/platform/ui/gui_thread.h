#pragma once
// The GUI thread: the one thread that owns windows. Other threads reach it only through Post and
// Send; the thread that constructs the Application is the GUI thread.

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

namespace Platform::Ui {

// Send refused because the GUI thread is waiting for the sending thread (it would never answer).
class SendRefused : public std::runtime_error {
 public:
  SendRefused() : std::runtime_error("the GUI thread waits for this thread; Send would deadlock") {}
};

class GuiThread {
 public:
  // Whether the calling thread is the GUI thread.
  static bool IsCurrent();

  // Queues `task` for the GUI thread from any thread; the tasks of one thread run in the order
  // they were posted. False (and the task dropped) when there is no application.
  static bool Post(std::function<void()> task);

  // Runs `task` on the GUI thread and returns its value (or rethrows its exception): inline on the
  // GUI thread, else blocking until the GUI thread has run it. Throws SendRefused when the GUI thread
  // waits for the caller in Join, and std::runtime_error when there is no application.
  template <class F>
  static auto Send(F&& task) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    if (IsCurrent()) return task();
    if constexpr (std::is_void_v<Result>) {
      SendTask([&] { task(); });
    } else {
      std::optional<Result> result;
      SendTask([&] { result.emplace(task()); });
      return std::move(*result);
    }
  }

  // On the GUI thread: waits for `worker` to end while its Send calls are refused (those already
  // waiting are released with SendRefused). Posted tasks keep queueing meanwhile.
  static void Join(std::thread& worker);

  // Handlers called on the GUI thread each time its event queue runs empty (the idle pass).
  static int AddIdleHandler(std::function<void()> handler);
  static void RemoveIdleHandler(int cookie);
  // Runs the idle handlers once, now (GUI thread).
  static void RunIdlePass();

  // Processes the queued events of the GUI thread until none is left (GUI thread).
  static void ProcessEvents();

 private:
  static void SendTask(std::function<void()> task);
};

}  // namespace Platform::Ui
