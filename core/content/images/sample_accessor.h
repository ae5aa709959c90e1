#pragma once
// Reading and writing single samples of packed image rows (1, 2, 4, 8 or 16 bits per
// sample, most significant bit first, 16-bit samples big-endian as PDF stores them).
// The pair is chosen once per image so that pixel loops need no test on the sample size.

#include <cstddef>
#include <cstdint>

namespace Core {

using SampleReader = std::uint32_t (*)(const std::uint8_t* row, std::size_t index);
using SampleWriter = void (*)(std::uint8_t* row, std::size_t index, std::uint32_t value);

struct SampleAccessors {
  SampleReader read = nullptr;
  SampleWriter write = nullptr;

  explicit operator bool() const { return read != nullptr && write != nullptr; }
};

// Both entries are null for any sample size other than 1, 2, 4, 8 and 16.
SampleAccessors SelectSampleAccessors(int bitsPerSample);

}  // namespace Core
