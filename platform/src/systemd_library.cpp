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
  static const std::optional<SystemdLibrary> loaded = []() -> std::optional<SystemdLibrary> {
    void* library = OpenSystemLibrary(kSystemdLibrary);
    if (!library) return std::nullopt;
    SystemdLibrary systemd;
    bool complete = true;
#define KELO_SYSTEMD_BIND(name) complete = BindExport(library, #name, systemd.name) && complete;
    KELO_SYSTEMD_FUNCTIONS(KELO_SYSTEMD_BIND)
#undef KELO_SYSTEMD_BIND
    if (!complete) return std::nullopt;
    return systemd;
  }();
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kSystemdLibrary);
  return *loaded;
}

}  // namespace Platform
