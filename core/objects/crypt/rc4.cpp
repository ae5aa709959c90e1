#include "core/objects/crypt/rc4.h"

#include <cryptopp/misc.h>

#include <array>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace Core {

void Rc4TransformInPlace(std::span<const std::uint8_t> key, std::span<std::uint8_t> data) {
  if (key.empty() || key.size() > 256) throw std::logic_error("RC4 key must hold 1 to 256 bytes");
  std::array<std::uint8_t, 256> state;
  std::iota(state.begin(), state.end(), 0);
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < state.size(); ++i) {
    j = static_cast<std::uint8_t>(j + state[i] + key[i % key.size()]);
    std::swap(state[i], state[j]);
  }
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  for (std::uint8_t& byte : data) {
    x = static_cast<std::uint8_t>(x + 1);
    y = static_cast<std::uint8_t>(y + state[x]);
    std::swap(state[x], state[y]);
    byte ^= state[static_cast<std::uint8_t>(state[x] + state[y])];
  }
  // The permutation reveals the key stream.
  CryptoPP::SecureWipeArray(state.data(), state.size());
}

std::vector<std::uint8_t> Rc4Transform(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out(data.begin(), data.end());
  Rc4TransformInPlace(key, out);
  return out;
}

}  // namespace Core
