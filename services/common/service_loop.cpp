#include "services/common/service_loop.h"

#include <pthread.h>

#include <cstdlib>
#include <thread>

namespace Services {

bool UnderSystemd() {
  const char* id = std::getenv("INVOCATION_ID");
  return id != nullptr && *id != '\0';
}

bool StartedByTheBus() {
  const char* address = std::getenv("DBUS_STARTER_ADDRESS");
  return address != nullptr && *address != '\0' && !UnderSystemd();
}

ServiceLoop::ServiceLoop() {
  sigemptyset(&stopSignals_);
  sigaddset(&stopSignals_, SIGTERM);
  sigaddset(&stopSignals_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals_, nullptr);
}

void ServiceLoop::Run(Platform::Bus& bus, const std::string& busName, bool replace,
                      std::function<void()> onStopSignal) {
  // A newer instance that replaces this one takes its name; this one then ends.
  bus.Match("org.freedesktop.DBus", "NameLost", [&bus, busName](const Platform::BusValues& arguments) {
    if (!arguments.empty() && arguments[0] == Platform::BusValue(busName)) bus.Stop();
  });

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals_, &signal);
    if (onStopSignal) onStopSignal();
    bus.Stop();
  });
  struct JoinStopper {
    std::thread& thread;
    ~JoinStopper() {
      // Wakes the stopper when the loop ended for another reason; a signal already taken
      // leaves it ending on its own.
      pthread_kill(thread.native_handle(), SIGTERM);
      thread.join();
    }
  } joinStopper{stopper};

  bus.OwnName(busName,
              replace ? Platform::Bus::NameOwnership::ReplaceExisting : Platform::Bus::NameOwnership::Replaceable);
  bus.Run();
}

}  // namespace Services
