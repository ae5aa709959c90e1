#include "platform/ui/gui_thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "gui_dispatch.h"

namespace Platform::Ui {

namespace {

// A task posted to the GUI thread. The event belongs to the toolkit's queue once posted, and the
// poster never touches it again.
class TaskEvent : public QEvent {
 public:
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  explicit TaskEvent(std::function<void()> task) : QEvent(Kind()), task(std::move(task)) {}
  std::function<void()> task;
};

class TaskReceiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != TaskEvent::Kind()) return QObject::event(event);
    static_cast<TaskEvent*>(event)->task();
    return true;
  }
};

void Queue(QObject* receiver, std::function<void()> task) {
  QCoreApplication::postEvent(receiver, new TaskEvent(std::move(task)));
}

// A Send waiting for the GUI thread.
struct PendingSend {
  std::thread::id sender;
  std::function<void()> task;
  std::exception_ptr error;
  bool done = false;
  bool refused = false;
};

struct State {
  std::mutex mutex;
  std::condition_variable changed;
  QObject* receiver = nullptr;
  QMetaObject::Connection idleConnection;
  std::set<std::thread::id> joined;  // workers the GUI thread waits for
  std::vector<std::shared_ptr<PendingSend>> sends;
  std::map<int, std::function<void()>> idle;
  int nextIdle = 1;
};

State& TheState() {
  static State* state = new State;  // outlives every static that may still post at exit
  return *state;
}

}  // namespace

namespace Detail {

void StartDispatch() {
  State& s = TheState();
  auto* receiver = new TaskReceiver;
  auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
  std::lock_guard lock(s.mutex);
  s.receiver = receiver;
  if (dispatcher)
    s.idleConnection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, receiver,
                                        [] { GuiThread::RunIdlePass(); });
}

void StopDispatch() {
  State& s = TheState();
  QObject* receiver;
  std::vector<std::shared_ptr<PendingSend>> sends;
  {
    std::lock_guard lock(s.mutex);
    receiver = s.receiver;
    s.receiver = nullptr;
    sends.swap(s.sends);
    for (auto& send : sends) send->refused = true;
  }
  s.changed.notify_all();
  delete receiver;
}

QObject* DispatchReceiver() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.receiver;
}

}  // namespace Detail

bool GuiThread::IsCurrent() {
  auto* app = QCoreApplication::instance();
  return app != nullptr && app->thread() == QThread::currentThread();
}

bool GuiThread::Post(std::function<void()> task) {
  State& s = TheState();
  // The lock keeps the receiver alive while the task is queued to it.
  std::lock_guard lock(s.mutex);
  if (!s.receiver) return false;
  Queue(s.receiver, std::move(task));
  return true;
}

void GuiThread::SendTask(std::function<void()> task) {
  State& s = TheState();
  auto send = std::make_shared<PendingSend>();
  send->sender = std::this_thread::get_id();
  send->task = std::move(task);
  {
    std::lock_guard lock(s.mutex);
    if (s.joined.count(send->sender)) throw SendRefused();
    if (!s.receiver) throw std::runtime_error("Send without a GUI application");
    s.sends.push_back(send);
    Queue(s.receiver, [send] {
      State& st = TheState();
      {
        std::lock_guard lock(st.mutex);
        if (send->refused) return;
        std::erase(st.sends, send);
      }
      try {
        send->task();
      } catch (...) {
        send->error = std::current_exception();
      }
      {
        std::lock_guard lock(st.mutex);
        send->done = true;
      }
      st.changed.notify_all();
    });
  }
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return send->done || send->refused; });
  if (!send->done) throw SendRefused();
  // Taken out, so that the exception ends on this thread, which reads it.
  const std::exception_ptr error = std::exchange(send->error, nullptr);
  lock.unlock();
  if (error) std::rethrow_exception(error);
}

void GuiThread::Join(std::thread& worker) {
  if (!worker.joinable()) return;
  State& s = TheState();
  const auto id = worker.get_id();
  {
    std::lock_guard lock(s.mutex);
    s.joined.insert(id);
    for (auto& send : s.sends) {
      if (send->sender == id) send->refused = true;
    }
    std::erase_if(s.sends, [&](const auto& send) { return send->sender == id; });
  }
  s.changed.notify_all();
  worker.join();
  std::lock_guard lock(s.mutex);
  s.joined.erase(id);
}

int GuiThread::AddIdleHandler(std::function<void()> handler) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const int cookie = s.nextIdle++;
  s.idle.emplace(cookie, std::move(handler));
  return cookie;
}

void GuiThread::RemoveIdleHandler(int cookie) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.idle.erase(cookie);
}

void GuiThread::RunIdlePass() {
  State& s = TheState();
  std::vector<int> cookies;
  {
    std::lock_guard lock(s.mutex);
    for (const auto& entry : s.idle) cookies.push_back(entry.first);
  }
  // Handlers run unlocked and may add or remove handlers; one removed meanwhile is skipped.
  for (int cookie : cookies) {
    std::function<void()> handler;
    {
      std::lock_guard lock(s.mutex);
      auto found = s.idle.find(cookie);
      if (found == s.idle.end()) continue;
      handler = found->second;
    }
    handler();
  }
}

void GuiThread::ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace Platform::Ui
