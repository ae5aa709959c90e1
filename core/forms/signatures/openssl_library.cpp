#include "core/forms/signatures/openssl_library.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/system_library.h"

namespace Core::OpenSsl {

namespace {
constexpr const char* kCryptoLibrary = "libcrypto.so.3";
}  // namespace

const CryptoLibrary& Crypto() {
  static const std::optional<CryptoLibrary> loaded = []() -> std::optional<CryptoLibrary> {
    void* library = Platform::OpenSystemLibrary(kCryptoLibrary);
    if (!library) return std::nullopt;
    CryptoLibrary table;
    bool complete = true;
#define KELO_CRYPTO_BIND(name) complete = Platform::BindExport(library, #name, table.name) && complete;
    KELO_CRYPTO_FUNCTIONS(KELO_CRYPTO_BIND)
#undef KELO_CRYPTO_BIND
    if (!complete) return std::nullopt;
    return table;
  }();
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kCryptoLibrary);
  return *loaded;
}

}  // namespace Core::OpenSsl
