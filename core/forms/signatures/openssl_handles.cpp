/*
 * Turns OpenSSL's encoders and the shared SHA-256 code into plain C++ results, and loads a
 * size-limited file whole. The DER functions let OpenSSL allocate the output, copy it, then
 * release it; an encoding that fails empties the error queue and is reported through the return
 * value alone.
 */
#include "core/forms/signatures/openssl_handles.h"

#include <openssl/crypto.h>
#include <openssl/err.h>

#include <array>
#include <fstream>
#include <system_error>

#include "common/digests.h"

namespace Core::OpenSsl {

void ClearErrors() { OpenSsl::Crypto().ERR_clear_error(); }

bool ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxSize, SecretBytes& bytes) {
  bytes.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > maxSize) return false;
  std::ifstream stream;
  // This has to come before open: the standard library's file buffer dependably accepts an
  // unbuffered request only while no file is in use.
  stream.rdbuf()->pubsetbuf(nullptr, 0);
  stream.open(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    bytes.clear();
    return false;
  }
  return true;
}

std::string Sha256Hex(std::string_view bytes) {
  std::array<std::uint8_t, 32> digest;
  Common::ComputeSha256(bytes.data(), bytes.size(), digest);
  return Common::DigestToHex(digest);
}

std::optional<std::string> CertificateDer(const X509* certificate) {
  if (!certificate) return std::nullopt;
  unsigned char* der = nullptr;
  // Because der is null on entry, i2d_X509 allocates the buffer itself, and that buffer must go
  // back through CRYPTO_free.
  const int length = OpenSsl::Crypto().i2d_X509(certificate, &der);
  if (length <= 0) {
    ClearErrors();
    return std::nullopt;
  }
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
  OpenSsl::Crypto().CRYPTO_free(der, OPENSSL_FILE, OPENSSL_LINE);
  return bytes;
}

bool PrivateKeyDer(EVP_PKEY* key, SecretBytes& der) {
  der.clear();
  if (!key) return false;
  const Pkcs8 info(OpenSsl::Crypto().EVP_PKEY2PKCS8(key));
  unsigned char* bytes = nullptr;
  const int length = info ? OpenSsl::Crypto().i2d_PKCS8_PRIV_KEY_INFO(info.get(), &bytes) : 0;
  if (length <= 0) {
    ClearErrors();
    return false;
  }
  der.assign(bytes, bytes + length);
  // The buffer holds the private key in the clear, so it is overwritten as it is released.
  OpenSsl::Crypto().CRYPTO_clear_free(bytes, static_cast<std::size_t>(length), OPENSSL_FILE, OPENSSL_LINE);
  return true;
}

}  // namespace Core::OpenSsl
