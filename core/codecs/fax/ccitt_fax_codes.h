#pragma once
// Code tables of ITU-T T.4/T.6: run-length codes of both colours and the two-dimensional
// mode codes, with lookup tables indexed by the next bits of the input.

#include <cstdint>

namespace Core::CCITTFax {

inline constexpr int kRunLookupBits = 13;  // longest run code: 13 bits
inline constexpr int kModeLookupBits = 7;  // longest mode code: 7 bits
inline constexpr int kEOLBits = 12;  // 0000 0000 0001

struct Code {
  std::uint8_t length = 0;  // 0: no code starts with these bits
  std::int16_t value = 0;  // run length, or a Mode
};

enum Mode : std::int16_t { kPass, kHorizontal, kV0, kVR1, kVR2, kVR3, kVL1, kVL2, kVL3 };

// The code whose bits begin the given kRunLookupBits bits, for white (black = false) or
// black runs.
const Code& LookupRun(bool black, std::uint32_t next13Bits);
// The mode code whose bits begin the given kModeLookupBits bits.
const Code& LookupMode(std::uint32_t next7Bits);

}  // namespace Core::CCITTFax
