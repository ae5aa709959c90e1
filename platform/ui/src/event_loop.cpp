#include "platform/ui/event_loop.h"

#include <QEventLoop>

namespace Platform::Ui {

struct EventLoop::Impl {
  QEventLoop loop;
  bool quit = false;
  bool running = false;
};

EventLoop::EventLoop() : impl_(std::make_unique<Impl>()) {}
EventLoop::~EventLoop() = default;

void EventLoop::Run() {
  if (impl_->quit) {
    impl_->quit = false;
    return;
  }
  impl_->running = true;
  impl_->loop.exec();
  impl_->running = false;
  impl_->quit = false;
}

void EventLoop::Quit() {
  impl_->quit = true;
  impl_->loop.quit();
}

bool EventLoop::IsRunning() const { return impl_->running; }

}  // namespace Platform::Ui
