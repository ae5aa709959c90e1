/*
 * Opens libcrypto on the first call of Crypto and returns the same table afterwards.
 */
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
  // Initialised once, even with concurrent first callers. An empty result is kept too, so later
  // calls throw without another attempt.
  static const std::optional<CryptoLibrary> loaded = Platform::LoadSystemLibrary<CryptoLibrary>(kCryptoLibrary);
  if (!loaded) throw std::runtime_error(std::string("cannot load ") + kCryptoLibrary);
  return *loaded;
}

}  // namespace Core::OpenSsl
