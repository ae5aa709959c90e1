#pragma once
// What a buffer-to-buffer decoder or encoder hands back: a success flag, the bytes it
// produced (owned by the caller, also partial output on failure) and why it failed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Core {

// Default bound of one decoder's output when nothing better (such as the size of the
// image being decoded) is known. Callers that need more pass their own limit.
inline constexpr std::size_t kDefaultDecodeCeiling = std::size_t{1} << 30;

struct CodecResult {
  bool ok = false;
  std::vector<std::uint8_t> data;
  std::string error;
  // The decoder stopped because its output reached the caller's bound; `data` then holds
  // exactly that many bytes and more input was left.
  bool limitReached = false;

  static CodecResult Success(std::vector<std::uint8_t> bytes) {
    CodecResult result;
    result.ok = true;
    result.data = std::move(bytes);
    return result;
  }
  static CodecResult Failure(std::string why, std::vector<std::uint8_t> partial = {}) {
    CodecResult result;
    result.error = std::move(why);
    result.data = std::move(partial);
    return result;
  }
};

// The failure a decoder reports when its output would pass `limit` bytes.
std::string OutputLimitMessage(const char* filterName, std::size_t limit);

}  // namespace Core
