#include "common/md5.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

namespace Common {

void ComputeMd5(const void* bytes, std::size_t length, std::span<std::uint8_t, 16> digest) {
  static const CryptoPP::byte empty = 0;
  if (length == 0) bytes = &empty;
  CryptoPP::Weak::MD5().CalculateDigest(digest.data(), static_cast<const CryptoPP::byte*>(bytes), length);
}

}  // namespace Common
