#pragma once
// The process skeleton that the per-user services share: stop signals taken by a thread of their
// own, the well-known name on the session bus, and the loop that ends on SIGTERM, on the loss of
// the name to a newer instance, or on Bus::Stop.

#include <signal.h>

#include <functional>
#include <string>

#include "platform/bus.h"

namespace Services {

// systemd gives every unit it starts an invocation id; the bus's own activation does not.
bool UnderSystemd();

// Started by the bus's own activation, for a call: it hands its services the bus's address in
// DBUS_STARTER_ADDRESS. Neither systemd (also when it starts a service for the bus) nor a session's
// autostart entry does.
bool StartedByTheBus();

class ServiceLoop {
 public:
  // Blocks SIGTERM and SIGINT in this thread and in every thread started after it, so that the
  // signal is never taken in the middle of another thread's work: make it first in main.
  ServiceLoop();
  ServiceLoop(const ServiceLoop&) = delete;
  ServiceLoop& operator=(const ServiceLoop&) = delete;

  // Takes `busName` (from a running instance when `replace`) and dispatches until the loop ends.
  // `onStopSignal` runs on the signal's thread before the loop is stopped. Raises BusError.
  void Run(Platform::Bus& bus, const std::string& busName, bool replace, std::function<void()> onStopSignal = {});

 private:
  sigset_t stopSignals_;
};

}  // namespace Services
