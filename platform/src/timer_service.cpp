/*
 * Keeps one timer service for the process behind a mutex; callers share ownership, so a service
 * still in use outlives its replacement.
 */
#include "platform/timer_service.h"

#include <mutex>

namespace Platform {

namespace {
std::mutex installed_mutex;
std::shared_ptr<TimerService> installed;
}  // namespace

std::shared_ptr<TimerService> TimerService::Current() {
  std::lock_guard lock(installed_mutex);
  return installed;
}

std::shared_ptr<TimerService> TimerService::Install(std::shared_ptr<TimerService> service) {
  std::lock_guard lock(installed_mutex);
  // After the swap the parameter holds the previous service, which goes back to the caller.
  installed.swap(service);
  return service;
}

}  // namespace Platform
