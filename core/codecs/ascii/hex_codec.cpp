/*
 * Turns bytes into hexadecimal digits and back. The decoder holds the first digit of a pair in
 * `high` until the second arrives, so skipped characters may stand between the two.
 */
#include "core/codecs/ascii/hex_codec.h"

#include <algorithm>

namespace Core {
namespace {

int DigitValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

CodecResult HexEncode(std::span<const std::uint8_t> data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::vector<std::uint8_t> out;
  out.reserve(2 * data.size());
  for (std::uint8_t b : data) {
    out.push_back(static_cast<std::uint8_t>(kDigits[b >> 4]));
    out.push_back(static_cast<std::uint8_t>(kDigits[b & 15]));
  }
  return CodecResult::Success(std::move(out));
}

CodecResult HexDecode(std::span<const std::uint8_t> text, std::size_t maxOutput) {
  if (text.empty()) return CodecResult::Success({});
  // The end marker is taken off first so that a lone ">" can be told from input that is merely
  // empty. A ">" further inside is met by the loop.
  if (text.back() == '>') text = text.first(text.size() - 1);
  if (text.empty()) return CodecResult::Failure("ASCIIHexDecode: no data before \">\"");
  std::vector<std::uint8_t> out;
  out.reserve(std::min(text.size() / 2 + 1, maxOutput));
  // A value of -1 means that no digit is waiting; 0 would not do, as it is a valid digit.
  int high = -1;
  for (std::uint8_t c : text) {
    if (c == '>') break;
    const int digit = DigitValue(c);
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
      continue;
    }
    if (out.size() == maxOutput) {
      CodecResult result = CodecResult::Failure(OutputLimitMessage("ASCIIHexDecode", maxOutput), std::move(out));
      result.limitReached = true;
      return result;
    }
    out.push_back(static_cast<std::uint8_t>(high << 4 | digit));
    high = -1;
  }
  // The waiting digit is the high one, so "4a7" ends with the byte 0x70.
  if (high >= 0 && out.size() < maxOutput) out.push_back(static_cast<std::uint8_t>(high << 4));
  return CodecResult::Success(std::move(out));
}

}  // namespace Core
