/*
 * Converts between bytes and ASCII85 text by treating four bytes as one big-endian 32-bit number
 * written with five base-85 digits. The encoder pads a short last group with zeros and writes one
 * character more than it has bytes. The decoder pads with the highest digit instead, so that the
 * bytes that count come back unchanged. It gathers digits in `value` and `count` and checks the
 * caller's limit before it writes a group.
 */
#include "core/codecs/ascii/ascii85_codec.h"

#include <string>

namespace Core {
namespace {

bool IsSkipped(std::uint8_t c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

// Writes the top `count` bytes of the word, highest first; `count` must be 0 to 4, or the shift
// would wrap.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) out.push_back(static_cast<std::uint8_t>(value >> (24 - 8 * k)));
}

}  // namespace

CodecResult EncodeASCII85(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out;
  out.reserve(data.size() / 4 * 5 + data.size() / 80 + 8);
  // The line break counts itself, which makes the period 101. The end marker bypasses this lambda,
  // so a break cannot split it.
  auto put = [&out](std::uint8_t c) {
    out.push_back(c);
    if (out.size() % 101 == 100) out.push_back('\n');  // lines of 100 characters
  };
  for (std::size_t i = 0; i < data.size(); i += 4) {
    const std::size_t n = std::min<std::size_t>(4, data.size() - i);
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | (k < n ? data[i + k] : 0u);
    // Only a full group may become "z", since a short one must keep its length: a single zero byte
    // gives "!!".
    if (n == 4 && value == 0) {
      put('z');
      continue;
    }
    std::uint8_t chars[5];
    for (int k = 4; k >= 0; --k) {
      chars[k] = static_cast<std::uint8_t>(value % 85 + 33);
      value /= 85;
    }
    for (std::size_t k = 0; k < n + 1; ++k) put(chars[k]);
  }
  out.push_back('~');
  out.push_back('>');
  return CodecResult::Success(std::move(out));
}

CodecResult DecodeASCII85(std::span<const std::uint8_t> text, std::size_t maxOutput) {
  std::vector<std::uint8_t> out;
  std::uint32_t value = 0;
  int count = 0;
  // `out` never grows past `maxOutput`, so this subtraction cannot wrap.
  auto overLimit = [&](std::size_t more) { return more > maxOutput - out.size(); };
  auto limitFailure = [&]() {
    CodecResult result = CodecResult::Failure(OutputLimitMessage("ASCII85Decode", maxOutput), std::move(out));
    result.limitReached = true;
    return result;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t c = text[i];
    if (IsSkipped(c)) continue;
    if (c >= '!' && c <= 'u') {
      value = value * 85 + static_cast<std::uint32_t>(c - 33);
      if (++count == 5) {
        if (overLimit(4)) return limitFailure();
        PutWord(out, value, 4);
        value = 0;
        count = 0;
      }
    } else if (c == 'z') {
      if (count != 0) return CodecResult::Failure("ASCII85Decode: \"z\" inside a group", std::move(out));
      if (overLimit(4)) return limitFailure();
      PutWord(out, 0, 4);
    } else if (c == '~') {
      if (i + 1 >= text.size() || text[i + 1] != '>') {
        return CodecResult::Failure("ASCII85Decode: \"~\" not followed by \">\"", std::move(out));
      }
      for (std::size_t j = i + 2; j < text.size(); ++j) {
        if (!IsSkipped(text[j])) return CodecResult::Failure("ASCII85Decode: data after \"~>\"", std::move(out));
      }
      if (count > 0) {
        // A partial group of n characters, padded with "u", gives n - 1 bytes.
        for (int k = count; k < 5; ++k) value = value * 85 + 84;
        if (overLimit(static_cast<std::size_t>(count - 1))) return limitFailure();
        // For "/c" the padded value is 0x2E0319B4, and its top byte 0x2E is the one encoded. A
        // lone character writes nothing.
        PutWord(out, value, static_cast<std::size_t>(count - 1));
      }
      return CodecResult::Success(std::move(out));
    } else {
      return CodecResult::Failure("ASCII85Decode: invalid character " + std::to_string(c), std::move(out));
    }
  }
  // Without "~>" a trailing partial group is dropped.
  return CodecResult::Success(std::move(out));
}

}  // namespace Core
