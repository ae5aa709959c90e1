// A service that the bus tests' private bus starts from its .service file on the first call to
// its name. It answers who called and its own process id, echoes its arguments, fails on request,
// and emits a signal.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/bus.h"

int main() {
  using Platform::Bus;
  using Platform::BusCaller;
  using Platform::BusValues;
  const std::string path = "/org/kelo/Test";
  const std::string interface = "org.kelo.Test";
  try {
    std::unique_ptr<Bus> bus = Bus::ConnectSession();
    bus->ExportMethod(path, interface, "WhoCalls", [](const BusCaller& caller, const BusValues&) {
      return BusValues{std::int64_t{caller.uid}, std::int64_t{caller.pid}, std::int64_t{caller.sessionId}};
    });
    bus->ExportMethod(path, interface, "OwnId",
                      [](const BusCaller&, const BusValues&) { return BusValues{std::int64_t{::getpid()}}; });
    bus->ExportMethod(path, interface, "Echo", [](const BusCaller&, const BusValues& arguments) { return arguments; });
    bus->ExportMethod(path, interface, "Refuse", [](const BusCaller&, const BusValues&) -> BusValues {
      throw Platform::BusError("org.kelo.Test.Error.Refused", "refused on request");
    });
    bus->ExportMethod(path, interface, "Ping", [&](const BusCaller&, const BusValues& arguments) {
      bus->Emit(path, interface, "Pinged", arguments);
      return BusValues{};
    });
    bus->OwnName("org.kelo.TestService");
    bus->Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kelo_test_bus_service: %s\n", failure.what());
    return 1;
  }
  return 0;
}
