#include "common/digests.h"

#include <cryptopp/sha.h>

namespace Common {

namespace {

template <typename Hash>
void Compute(const void* bytes, std::size_t length, std::uint8_t* digest) {
  // Crypto++ wants a valid pointer even for no bytes.
  static const CryptoPP::byte empty = 0;
  if (length == 0) bytes = &empty;
  Hash().CalculateDigest(digest, static_cast<const CryptoPP::byte*>(bytes), length);
}

}  // namespace

void ComputeSha1(const void* bytes, std::size_t length, std::span<std::uint8_t, 20> digest) {
  Compute<CryptoPP::SHA1>(bytes, length, digest.data());
}

void ComputeSha256(const void* bytes, std::size_t length, std::span<std::uint8_t, 32> digest) {
  Compute<CryptoPP::SHA256>(bytes, length, digest.data());
}

std::string DigestToHex(std::span<const std::uint8_t> digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace Common
