#include "platform/ui/gui_timer_service.h"

#include <QTimer>

#include <atomic>
#include <map>
#include <memory>

#include "platform/ui/gui_thread.h"

namespace Platform::Ui {

namespace {

// Every Set and Kill takes a number when it is made; on the GUI thread an operation older than the
// last one applied to its id is skipped, so a Set posted from a worker cannot revive a timer that
// the GUI thread killed after it.
class GuiTimerService : public Platform::TimerService, public std::enable_shared_from_this<GuiTimerService> {
 public:
  ~GuiTimerService() override {
    for (auto& [id, entry] : timers_) delete entry.timer;
  }

  void Set(int id, unsigned milliseconds, Sink sink) override {
    if (milliseconds == 0) return;
    const auto number = next_.fetch_add(1);
    Run([self = weak_from_this(), id, milliseconds, sink = std::move(sink), number]() mutable {
      if (auto me = self.lock()) me->ApplySet(id, milliseconds, std::move(sink), number);
    });
  }

  void Kill(int id) override {
    const auto number = next_.fetch_add(1);
    Run([self = weak_from_this(), id, number] {
      if (auto me = self.lock()) me->ApplyKill(id, number);
    });
  }

 private:
  struct Entry {
    QTimer* timer = nullptr;
    std::uint64_t number = 0;
  };

  static void Run(std::function<void()> operation) {
    if (GuiThread::IsCurrent()) {
      operation();
    } else {
      GuiThread::Post(std::move(operation));
    }
  }

  void ApplySet(int id, unsigned milliseconds, Sink sink, std::uint64_t number) {
    Entry& entry = timers_[id];
    if (number < entry.number) return;
    entry.number = number;
    if (!entry.timer) {
      entry.timer = new QTimer;
      entry.timer->setTimerType(Qt::PreciseTimer);
    }
    QObject::disconnect(entry.timer, nullptr, nullptr, nullptr);
    QObject::connect(entry.timer, &QTimer::timeout, entry.timer, [id, sink = std::move(sink)] { sink(id); });
    entry.timer->start(static_cast<int>(std::min<unsigned>(milliseconds, 0x7fffffff)));
  }

  void ApplyKill(int id, std::uint64_t number) {
    auto found = timers_.find(id);
    if (found == timers_.end()) {
      // Remember the kill, so that an older Set still on its way is skipped.
      timers_[id].number = number;
      return;
    }
    if (number < found->second.number) return;
    found->second.number = number;
    if (found->second.timer) {
      // A timer may be killed from its own tick: delete it once the tick has returned.
      found->second.timer->stop();
      found->second.timer->deleteLater();
      found->second.timer = nullptr;
    }
  }

  std::atomic<std::uint64_t> next_{1};
  std::map<int, Entry> timers_;  // GUI thread only
};

}  // namespace

std::shared_ptr<Platform::TimerService> MakeGuiTimerService() { return std::make_shared<GuiTimerService>(); }

}  // namespace Platform::Ui
