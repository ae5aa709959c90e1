#include "panekit/host/webpane_loop.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/ui/event_loop.h"
#include "platform/ui/gui_thread.h"

namespace Panekit {

// What the posted wake-ups reach; they hold it weakly, so none runs anything once the loop is gone.
struct WebpaneLoop::Shared {
  std::recursive_mutex actionsLock;
  std::deque<boost::shared_ptr<IGuiLoopAction>> actions;
  int windowCount = 0;
  Platform::Ui::EventLoop* running = nullptr;
  std::exception_ptr failure;

  boost::shared_ptr<IGuiLoopAction> TakeFirst() {
    std::lock_guard lock(actionsLock);
    if (actions.empty()) return {};
    auto action = std::move(actions.front());
    actions.pop_front();
    return action;
  }

  // GUI thread, inside Run: each pending action once, first in first out, unlocked while it runs
  // (it may queue more).
  void RunPending() {
    while (running != nullptr && !failure) {
      auto action = TakeFirst();
      if (!action) return;
      try {
        action->Execute();
      } catch (...) {
        failure = std::current_exception();
        running->Quit();
      }
    }
  }
};

WebpaneLoop::WebpaneLoop() : shared_(std::make_shared<Shared>()) {}

WebpaneLoop::~WebpaneLoop() {
  std::lock_guard lock(shared_->actionsLock);
  shared_->actions.clear();
}

void WebpaneLoop::Run() {
  Platform::Ui::EventLoop loop;
  auto& shared = *shared_;
  shared.running = &loop;
  shared.failure = nullptr;
  struct Stop {
    Shared& shared;
    ~Stop() { shared.running = nullptr; }
  } stop{shared};
  shared.RunPending();
  if (!shared.failure && shared.windowCount > 0) loop.Run();
  if (shared.failure) std::rethrow_exception(std::exchange(shared.failure, nullptr));
}

void WebpaneLoop::Lock() { ++shared_->windowCount; }

void WebpaneLoop::UnLock() {
  auto& shared = *shared_;
  if (--shared.windowCount > 0 || shared.running == nullptr) return;
  // The last window goes in the middle of its own event: the loop ends once that is over.
  const std::weak_ptr<Shared> weak = shared_;
  Platform::Ui::GuiThread::Post([weak] {
    auto alive = weak.lock();
    if (alive && alive->running != nullptr && alive->windowCount <= 0) alive->running->Quit();
  });
}

void WebpaneLoop::ExecuteAction(boost::shared_ptr<IGuiLoopAction> action) {
  if (!action) return;
  {
    std::lock_guard lock(shared_->actionsLock);
    shared_->actions.push_back(std::move(action));
  }
  const std::weak_ptr<Shared> weak = shared_;
  Platform::Ui::GuiThread::Post([weak] {
    if (auto alive = weak.lock()) alive->RunPending();
  });
}

int WebpaneLoop::WindowCount() const { return shared_->windowCount; }

}  // namespace Panekit
