/*
 * Claims the desktop notification name on the session bus and answers calls on a background
 * thread, where sd_bus_process invokes OnCall. The test's thread reads the collected texts through
 * Messages(), under the same lock that OnCall takes to add one. A message is stored before its
 * reply is sent, so a sender that has its reply finds the text in the list.
 */
#pragma once
// The desktop's notification server of one test, on the bus of DBUS_SESSION_BUS_ADDRESS (a
// PrivateBus): it answers Notify and keeps each message as "summary|body", in order. One that
// reads markup says so when asked for its capabilities.

#include <systemd/sd-bus.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KeloTest {

class NotificationRecorder {
 public:
  explicit NotificationRecorder(bool readsMarkup = false) : readsMarkup_(readsMarkup) {
    // The address and client mode must be set before the start. The object is added before the
    // name is requested, so whoever sees the name also finds the object.
    if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, std::getenv("DBUS_SESSION_BUS_ADDRESS")) < 0 ||
        sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0 ||
        sd_bus_add_object(bus_, nullptr, "/org/freedesktop/Notifications", &NotificationRecorder::OnCall, this) < 0 ||
        sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) {
      sd_bus_flush_close_unref(bus_);
      throw std::runtime_error("the notification recorder cannot start");
    }
    // Started last, because a bus connection must not be used by two threads at once; from here on
    // only this thread uses it until the join.
    thread_ = std::thread([this] {
      while (!stop_) {
        if (sd_bus_process(bus_, nullptr) > 0) continue;
        // Waits at most 50,000 µs, so that the stop flag is noticed within about 50 ms on a quiet
        // bus.
        sd_bus_wait(bus_, 50000);
      }
    });
  }
  NotificationRecorder(const NotificationRecorder&) = delete;
  NotificationRecorder& operator=(const NotificationRecorder&) = delete;
  ~NotificationRecorder() {
    stop_ = true;
    thread_.join();
    sd_bus_flush_close_unref(bus_);
  }

  std::vector<std::string> Messages() {
    std::lock_guard lock(lock_);
    return bodies_;
  }

 private:
  static int OnCall(sd_bus_message* message, void* data, sd_bus_error*) {
    auto* self = static_cast<NotificationRecorder*>(data);
    if (sd_bus_message_is_method_call(message, "org.freedesktop.Notifications", "GetCapabilities")) {
      // Returning 0 leaves the call unhandled, and sd-bus then answers the caller with an error.
      if (!self->readsMarkup_) return 0;
      return sd_bus_reply_method_return(message, "as", 2, "body", "body-markup");
    }
    if (!sd_bus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) return 0;
    const char* application = nullptr;
    std::uint32_t replaces = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    // Reads only the leading five arguments. The strings belong to the message, so they are copied
    // below before it goes away.
    if (sd_bus_message_read(message, "susss", &application, &replaces, &icon, &summary, &body) < 0) return -EINVAL;
    std::uint32_t id = 0;
    {
      std::lock_guard lock(self->lock_);
      self->bodies_.push_back(std::string(summary) + "|" + body);
      // The count after adding serves as the id, so the first message gets 1.
      id = static_cast<std::uint32_t>(self->bodies_.size());
    }
    return sd_bus_reply_method_return(message, "u", id);
  }

  const bool readsMarkup_;
  sd_bus* bus_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex lock_;
  std::vector<std::string> bodies_;
};

}  // namespace KeloTest
