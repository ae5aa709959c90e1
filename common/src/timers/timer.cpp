#include "common/timers/timer.h"

#include "platform/timer_service.h"
#include "timers/timer_table.h"

namespace Common {

namespace {
void DispatchTick(int id) { TimerTable::Instance().Dispatch(id); }
}  // namespace

Timer::Timer(TimerEventHandler* handler) : handler_(handler), id_(TimerTable::Instance().Register(this)) {}

Timer::~Timer() {
  if (running_) {
    if (auto service = Platform::TimerService::Current()) service->Kill(id_);
  }
  TimerTable::Instance().Unregister(id_);
}

void Timer::Start(unsigned milliseconds) {
  auto service = Platform::TimerService::Current();
  if (running_) {
    if (service) service->Kill(id_);
    running_ = false;
  }
  if (milliseconds == 0) return;
  // Without a service the timer counts as running and never ticks, as a refused system timer does.
  if (service) service->Set(id_, milliseconds, &DispatchTick);
  running_ = true;
}

}  // namespace Common
