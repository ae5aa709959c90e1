#include "fontconfig_library.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/system_library.h"

namespace Platform {

namespace {
constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";
}  // namespace

const FontconfigLibrary& Fontconfig() {
  static const std::optional<FontconfigLibrary> loaded = []() -> std::optional<FontconfigLibrary> {
    void* library = OpenSystemLibrary(kFontconfigLibrary);
    if (!library) return std::nullopt;
    FontconfigLibrary table;
    bool complete = true;
#define KELO_FONTCONFIG_BIND(name) complete = BindExport(library, #name, table.name) && complete;
    KELO_FONTCONFIG_FUNCTIONS(KELO_FONTCONFIG_BIND)
#undef KELO_FONTCONFIG_BIND
    if (!complete) return std::nullopt;
    return table;
  }();
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kFontconfigLibrary);
  return *loaded;
}

}  // namespace Platform
