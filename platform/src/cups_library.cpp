#include "cups_library.h"

#include <optional>

#include "platform/system_library.h"

namespace Platform {

const CupsLibrary* LoadCupsLibrary() {
  static const std::optional<CupsLibrary> loaded = []() -> std::optional<CupsLibrary> {
    void* library = OpenSystemLibrary("libcups.so.2");
    if (!library) return std::nullopt;
    CupsLibrary cups;
    bool complete = true;
#define KELO_CUPS_BIND(name) complete = BindExport(library, #name, cups.name) && complete;
    KELO_CUPS_FUNCTIONS(KELO_CUPS_BIND)
#undef KELO_CUPS_BIND
    if (!complete) return std::nullopt;
    return cups;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace Platform
