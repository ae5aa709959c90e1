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
  static const std::optional<FontconfigLibrary> loaded = LoadSystemLibrary<FontconfigLibrary>(kFontconfigLibrary);
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kFontconfigLibrary);
  return *loaded;
}

}  // namespace Platform
