/*
 * Loads the ICU function table once, from the library whose soname carries the ICU major version
 * of the headers this was compiled with.
 */
#include "platform/unicode_library.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {
constexpr const char* kUnicodeLibrary = "libicuuc.so." U_ICU_VERSION_SHORT;
}  // namespace

const UnicodeLibrary& Unicode() {
  static const std::optional<UnicodeLibrary> loaded = LoadSystemLibrary<UnicodeLibrary>(kUnicodeLibrary);
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kUnicodeLibrary);
  return *loaded;
}

}  // namespace Platform
