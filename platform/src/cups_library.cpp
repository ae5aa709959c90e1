#include "cups_library.h"

#include <optional>

#include "platform/system_library.h"

namespace Platform {

const CupsLibrary* LoadCupsLibrary() {
  static const std::optional<CupsLibrary> loaded = LoadSystemLibrary<CupsLibrary>("libcups.so.2");
  return loaded ? &*loaded : nullptr;
}

}  // namespace Platform
