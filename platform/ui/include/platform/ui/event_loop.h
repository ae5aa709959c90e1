#pragma once
// A loop of the GUI thread's events that one caller runs and ends itself, nested in whatever loop
// runs already; unlike Application::Quit, ending it leaves every other loop running. GUI thread.

#include <memory>

namespace Platform::Ui {

class EventLoop {
 public:
  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Processes events until Quit; a Quit that came before Run makes it return at once.
  void Run();
  void Quit();
  bool IsRunning() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
