#pragma once
// Messages to the session's user through the desktop's notification server
// (org.freedesktop.Notifications on the session bus), in place of the notification-area balloons.

#include <chrono>
#include <cstdint>
#include <string>

namespace Platform {

// Shows `summary` and `body` (UTF-8 text, shown as it is also by a server that reads markup) for
// `timeout`, replacing the message `replaces` (0 for none).
// The server's id of the new message, or 0 when there is no bus or no notification server.
std::uint32_t ShowDesktopNotification(const std::string& application, const std::string& summary,
                                      const std::string& body, std::chrono::milliseconds timeout,
                                      std::uint32_t replaces = 0);

}  // namespace Platform
