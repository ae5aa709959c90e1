#include "common/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Common {

void ComputeMd5(const void* bytes, std::size_t length, std::span<std::uint8_t, 16> digest) {
  unsigned int size = 0;
  static const unsigned char empty = 0;
  if (length == 0) bytes = &empty;
  if (EVP_Digest(bytes, length, digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size()) {
    throw std::runtime_error("MD5 digest failed");
  }
}

}  // namespace Common
