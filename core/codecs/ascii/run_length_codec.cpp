/*
 * Packs bytes into runs and literals, each led by a length byte, and unpacks them. The encoder
 * takes a run where two neighbours are equal and otherwise a literal that stops before the next
 * equal pair. The decoder goes over the input twice, first to add up the announced lengths and
 * then to copy.
 */
#include "core/codecs/ascii/run_length_codec.h"

#include <algorithm>

namespace Core {

CodecResult EncodeRunLength(std::span<const std::uint8_t> data) {
  if (data.empty()) return CodecResult::Failure("RunLengthDecode: nothing to encode");
  const std::size_t n = data.size();
  std::vector<std::uint8_t> out;
  out.reserve(n + n / 128 + 2);
  std::size_t i = 0;
  while (n - i >= 2) {
    if (data[i] == data[i + 1]) {
      std::size_t run = 2;
      while (i + run < n && run < 128 && data[i + run] == data[i]) ++run;
      // A run of 2 is written as 255 and one of 128 as 129, so the end marker 128 cannot arise
      // here.
      out.push_back(static_cast<std::uint8_t>(257 - run));
      out.push_back(data[i]);
      i += run;
    }
    // After a run cut at 128 the next two bytes may still be equal. Without this test the literal
    // would be empty and its length byte would wrap to 255.
    if (i + 1 < n && data[i] != data[i + 1]) {
      const std::size_t start = i;
      while (i < n && i - start < 128 && (i + 1 >= n || data[i] != data[i + 1])) ++i;
      out.push_back(static_cast<std::uint8_t>(i - start - 1));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
                 data.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (i < n) {  // a byte left alone at the end
    out.push_back(0);
    out.push_back(data[i]);
  }
  out.push_back(128);
  return CodecResult::Success(std::move(out));
}

CodecResult DecodeRunLength(std::span<const std::uint8_t> data, std::size_t maxOutput) {
  // The decoded length first, so the output is allocated once.
  std::size_t total = 0;
  for (std::size_t i = 0; i < data.size() && data[i] != 128;) {
    const std::uint8_t length = data[i];
    if (length < 128) {
      total += length + 1u;
      i += length + 2u;
    } else {
      total += 257u - length;
      i += 2;
    }
  }
  if (total == 0) return CodecResult::Failure("RunLengthDecode: no data");
  // `total` is what the length bytes announce, which exceeds what can be copied when the input is
  // cut off.
  const bool limited = total > maxOutput;
  std::vector<std::uint8_t> out;
  out.reserve(std::min(total, maxOutput));
  for (std::size_t i = 0; i < data.size() && data[i] != 128 && out.size() < maxOutput;) {
    const std::uint8_t length = data[i++];
    if (length < 128) {
      // The copy is bounded by the literal's length, the input left and the room left in the
      // output.
      const std::size_t count = std::min({std::size_t{length} + 1, data.size() - i, maxOutput - out.size()});
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                 data.begin() + static_cast<std::ptrdiff_t>(i + count));
      i += length + 1u;
    } else {
      if (i >= data.size()) break;
      const std::size_t count = std::min(std::size_t{257u - length}, maxOutput - out.size());
      out.insert(out.end(), count, data[i]);
      ++i;
    }
  }
  if (limited) {
    CodecResult result = CodecResult::Failure(OutputLimitMessage("RunLengthDecode", maxOutput), std::move(out));
    result.limitReached = true;
    return result;
  }
  return CodecResult::Success(std::move(out));
}

}  // namespace Core
