/*
 * Builds repeatable test data by arithmetic or from a seeded engine, and converts bytes to and
 * from hexadecimal text.
 */
#include "testing/test_bytes.h"

#include <random>

namespace KeloTest {

std::string PatternBytes(std::size_t size, unsigned salt) {
  std::string bytes(size, '\0');
  // 251 is prime, so steps of 7 pass through 251 different values before repeating; with salt 0,
  // offset 36 gives 252 % 251 = 1.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + salt) % 251);
  return bytes;
}

Bytes RandomBytes(std::size_t size, std::uint32_t seed, int alphabet) {
  std::mt19937 engine(seed);
  // Both bounds are included, hence the minus one; alphabet must be at least 1.
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(pick(engine));
  return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    // High digit first: 0xa7 becomes "a7".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

std::string ToHex(std::string_view bytes) {
  return ToHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

std::string StringOf(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace KeloTest
