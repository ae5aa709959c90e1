#pragma once
// Owning handles of the OpenSSL objects the signature toolkit works with, the DER forms of a
// record's certificate and key, and reading a whole file into wiped memory.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/forms/signatures/openssl_library.h"
#include "core/objects/crypt/crypt_secret.h"

namespace Core::OpenSsl {

// `Free` is a member of the library's table (&CryptoLibrary::BIO_free), or a function.
template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* object) const noexcept {
    if constexpr (std::is_member_object_pointer_v<decltype(Free)>) {
      // A handle exists only once the library has been opened.
      (Crypto().*Free)(object);
    } else {
      Free(object);
    }
  }
};

using BigNumber = std::unique_ptr<BIGNUM, Deleter<&OpenSsl::CryptoLibrary::BN_free>>;
using Pkcs12 = std::unique_ptr<PKCS12, Deleter<&OpenSsl::CryptoLibrary::PKCS12_free>>;
using Name = std::unique_ptr<X509_NAME, Deleter<&OpenSsl::CryptoLibrary::X509_NAME_free>>;
using Pkcs8 = std::unique_ptr<PKCS8_PRIV_KEY_INFO, Deleter<&OpenSsl::CryptoLibrary::PKCS8_PRIV_KEY_INFO_free>>;

// Empties this thread's OpenSSL error queue after a failure: errors are reported by results.
void ClearErrors();

// The whole file when it holds 1 to `maxSize` bytes and can be read; false otherwise. Read without
// a stream buffer, so that no unwiped copy of a secret stays behind.
bool ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxSize, SecretBytes& bytes);

// The SHA-256 of bytes in lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);

// The certificate's DER bytes; nothing when there is none or it does not encode.
std::optional<std::string> CertificateDer(const X509* certificate);
// The key as an unencrypted PKCS#8 structure in DER; false when there is none or it does not encode.
bool PrivateKeyDer(EVP_PKEY* key, SecretBytes& der);

}  // namespace Core::OpenSsl
