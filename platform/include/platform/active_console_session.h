#pragma once
// The login session of the user at the physical console, as the login manager knows it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

// The active session of seat0; this process's own session when there is no seat (a container
// or a machine without a login manager) or no session is active on it.
std::uint32_t ActiveConsoleSession();

// The choice made over what the login manager reported: seat0's active session `seatActive`
// (its name, which is its audit session number when the system audits logins), else `current`.
std::uint32_t ChooseConsoleSession(std::optional<std::string_view> seatActive, std::uint32_t current);

}  // namespace Platform
