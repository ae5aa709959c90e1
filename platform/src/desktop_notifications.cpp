#include "platform/desktop_notifications.h"

#include <cstdlib>
#include <string_view>

#include "platform/xml_text.h"
#include "systemd_library.h"

namespace Platform {
namespace {

// How long a notification server may take to answer before the message is given up.
constexpr std::uint64_t kAnswerMicroseconds = 5'000'000;

sd_bus* ConnectSessionBus() {
  sd_bus* bus = nullptr;
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') address = std::getenv("DBUS_STARTER_ADDRESS");
  if (address != nullptr && *address != '\0') {
    if (Systemd().sd_bus_new(&bus) < 0) return nullptr;
    if (Systemd().sd_bus_set_address(bus, address) < 0 || Systemd().sd_bus_set_bus_client(bus, 1) < 0 ||
        Systemd().sd_bus_start(bus) < 0) {
      Systemd().sd_bus_unref(bus);
      return nullptr;
    }
    return bus;
  }
  return Systemd().sd_bus_open_user(&bus) < 0 ? nullptr : bus;
}

// Whether the server reads bodies as markup ("body-markup" among its capabilities).
bool ReadsBodyMarkup(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  char** capabilities = nullptr;
  bool markup = false;
  if (Systemd().sd_bus_call_method(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                   "org.freedesktop.Notifications", "GetCapabilities", &error, &reply, "") >= 0 &&
      Systemd().sd_bus_message_read_strv(reply, &capabilities) >= 0 && capabilities != nullptr) {
    for (char** capability = capabilities; *capability != nullptr; ++capability) {
      if (std::string_view(*capability) == "body-markup") markup = true;
      std::free(*capability);
    }
    std::free(capabilities);
  }
  Systemd().sd_bus_error_free(&error);
  Systemd().sd_bus_message_unref(reply);
  return markup;
}

}  // namespace

std::uint32_t ShowDesktopNotification(const std::string& application, const std::string& summary,
                                      const std::string& body, std::chrono::milliseconds timeout,
                                      std::uint32_t replaces) {
  sd_bus* bus = ConnectSessionBus();
  if (bus == nullptr) return 0;
  // A title with '<' or '&' would otherwise be taken for markup, or break the message.
  const std::string text = ReadsBodyMarkup(bus) ? EscapeXmlText(body) : body;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  std::uint32_t id = 0;
  const int expire = static_cast<int>(timeout.count());
  if (Systemd().sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications",
                                               "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                               "Notify") >= 0 &&
      Systemd().sd_bus_message_append(call, "susss", application.c_str(), replaces, "", summary.c_str(),
                                      text.c_str()) >= 0 &&
      Systemd().sd_bus_message_append(call, "as", 0) >= 0 && Systemd().sd_bus_message_append(call, "a{sv}", 0) >= 0 &&
      Systemd().sd_bus_message_append(call, "i", expire) >= 0 &&
      Systemd().sd_bus_call(bus, call, kAnswerMicroseconds, &error, &reply) >= 0) {
    if (Systemd().sd_bus_message_read(reply, "u", &id) < 0) id = 0;
  }
  Systemd().sd_bus_error_free(&error);
  Systemd().sd_bus_message_unref(reply);
  Systemd().sd_bus_message_unref(call);
  Systemd().sd_bus_flush_close_unref(bus);
  return id;
}

}  // namespace Platform
