#include "core/objects/crypt/rc4.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/arc4.h>

#include <stdexcept>

namespace Core {

void Rc4TransformInPlace(std::span<const std::uint8_t> key, std::span<std::uint8_t> data) {
  if (key.empty() || key.size() > 256) throw std::logic_error("RC4 key must hold 1 to 256 bytes");
  // The library wipes its permutation, which reveals the key stream, when it is destroyed.
  CryptoPP::Weak::ARC4 cipher(key.data(), key.size());
  if (!data.empty()) cipher.ProcessData(data.data(), data.data(), data.size());
}

std::vector<std::uint8_t> Rc4Transform(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out(data.begin(), data.end());
  Rc4TransformInPlace(key, out);
  return out;
}

}  // namespace Core
