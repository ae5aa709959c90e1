#pragma once
// The session bus and login-session client library (libsystemd), opened on the first call to the
// bus or to the login sessions rather than linked: with the cryptography and compression libraries
// it brings it costs every process half a dozen libraries and about a megabyte at start, for a bus
// that the engine's own commands never use. The bus, login-session and notification layers call it
// through this table.

#include <systemd/sd-bus.h>
#include <systemd/sd-login.h>

#include "platform/system_library.h"

namespace Platform {

#define KELO_SYSTEMD_FUNCTIONS(X)     \
  X(sd_bus_add_object)                \
  X(sd_bus_call)                      \
  X(sd_bus_call_method)               \
  X(sd_bus_creds_get_euid)            \
  X(sd_bus_creds_get_pid)             \
  X(sd_bus_creds_unref)               \
  X(sd_bus_error_free)                \
  X(sd_bus_error_is_set)              \
  X(sd_bus_error_set)                 \
  X(sd_bus_error_set_errno)           \
  X(sd_bus_flush)                     \
  X(sd_bus_flush_close_unref)         \
  X(sd_bus_get_events)                \
  X(sd_bus_get_fd)                    \
  X(sd_bus_get_timeout)               \
  X(sd_bus_get_unique_name)           \
  X(sd_bus_is_open)                   \
  X(sd_bus_match_signal)              \
  X(sd_bus_message_append)            \
  X(sd_bus_message_append_basic)      \
  X(sd_bus_message_is_method_call)    \
  X(sd_bus_message_new_method_call)   \
  X(sd_bus_message_new_method_return) \
  X(sd_bus_message_new_signal)        \
  X(sd_bus_message_peek_type)         \
  X(sd_bus_message_read)              \
  X(sd_bus_message_read_basic)        \
  X(sd_bus_message_read_strv)         \
  X(sd_bus_message_unref)             \
  X(sd_bus_new)                       \
  X(sd_bus_open_user)                 \
  X(sd_bus_process)                   \
  X(sd_bus_query_sender_creds)        \
  X(sd_bus_release_name)              \
  X(sd_bus_reply_method_return)       \
  X(sd_bus_request_name)              \
  X(sd_bus_send)                      \
  X(sd_bus_set_address)               \
  X(sd_bus_set_bus_client)            \
  X(sd_bus_slot_unref)                \
  X(sd_bus_start)                     \
  X(sd_bus_unref)                     \
  X(sd_get_sessions)                  \
  X(sd_login_monitor_flush)           \
  X(sd_login_monitor_get_events)      \
  X(sd_login_monitor_get_fd)          \
  X(sd_login_monitor_new)             \
  X(sd_login_monitor_unref)           \
  X(sd_seat_get_active)               \
  X(sd_session_get_state)

struct SystemdLibrary {
#define KELO_SYSTEMD_POINTER(name) decltype(&::name) name = nullptr;
  KELO_SYSTEMD_FUNCTIONS(KELO_SYSTEMD_POINTER)
#undef KELO_SYSTEMD_POINTER
  bool Bind(void* library) { return true KELO_SYSTEMD_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws std::runtime_error when it cannot be opened or lacks a function.
const SystemdLibrary& Systemd();

}  // namespace Platform
