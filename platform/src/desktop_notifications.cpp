#include "platform/desktop_notifications.h"

#include <systemd/sd-bus.h>

#include <cstdlib>

namespace Platform {
namespace {

// How long a notification server may take to answer before the message is given up.
constexpr std::uint64_t kAnswerMicroseconds = 5'000'000;

sd_bus* ConnectSessionBus() {
  sd_bus* bus = nullptr;
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') address = std::getenv("DBUS_STARTER_ADDRESS");
  if (address != nullptr && *address != '\0') {
    if (sd_bus_new(&bus) < 0) return nullptr;
    if (sd_bus_set_address(bus, address) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
      sd_bus_unref(bus);
      return nullptr;
    }
    return bus;
  }
  return sd_bus_open_user(&bus) < 0 ? nullptr : bus;
}

}  // namespace

std::uint32_t ShowDesktopNotification(const std::string& application, const std::string& summary,
                                      const std::string& body, std::chrono::milliseconds timeout,
                                      std::uint32_t replaces) {
  sd_bus* bus = ConnectSessionBus();
  if (bus == nullptr) return 0;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  std::uint32_t id = 0;
  const int expire = static_cast<int>(timeout.count());
  if (sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify") >= 0 &&
      sd_bus_message_append(call, "susss", application.c_str(), replaces, "", summary.c_str(), body.c_str()) >= 0 &&
      sd_bus_message_append(call, "as", 0) >= 0 && sd_bus_message_append(call, "a{sv}", 0) >= 0 &&
      sd_bus_message_append(call, "i", expire) >= 0 &&
      sd_bus_call(bus, call, kAnswerMicroseconds, &error, &reply) >= 0) {
    if (sd_bus_message_read(reply, "u", &id) < 0) id = 0;
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return id;
}

}  // namespace Platform
