#include "platform/active_console_session.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/session.h"
#include "systemd_library.h"

namespace Platform {

std::uint32_t ChooseConsoleSession(std::optional<std::string_view> seatActive, std::uint32_t current) {
  if (!seatActive) return current;
  std::uint32_t number = 0;
  const char* end = seatActive->data() + seatActive->size();
  const auto [stop, error] = std::from_chars(seatActive->data(), end, number);
  // A session that the login manager named without an audit number ("c1") has no number that
  // our sessions could be compared with; 2^32 - 1 is the kernel's "no session".
  if (error != std::errc() || stop != end || seatActive->empty() || number == 0xFFFFFFFFu) return current;
  return number;
}

std::uint32_t ActiveConsoleSession() {
  char* session = nullptr;
  std::optional<std::string> active;
  if (Systemd().sd_seat_get_active("seat0", &session, nullptr) >= 0 && session != nullptr) active = session;
  std::free(session);
  return ChooseConsoleSession(active ? std::optional<std::string_view>(*active) : std::nullopt, CurrentSessionId());
}

}  // namespace Platform
