/*
 * Loads the libsystemd function table once, on the first call, and gives every caller that same
 * table; a load without a result is remembered and throws each time.
 */
#include "systemd_library.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/system_library.h"

namespace Platform {

namespace {
constexpr const char* kSystemdLibrary = "libsystemd.so.0";
}  // namespace

const SystemdLibrary& Systemd() {
  static const std::optional<SystemdLibrary> loaded = LoadSystemLibrary<SystemdLibrary>(kSystemdLibrary);
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kSystemdLibrary);
  return *loaded;
}

}  // namespace Platform
