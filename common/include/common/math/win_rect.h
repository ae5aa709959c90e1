#pragma once
// The integer rectangle of window code, laid out as the Windows RECT: left, top, right,
// bottom, with top above bottom on the screen (top < bottom).

#include <cstdint>

namespace Math {

struct RECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool operator==(const RECT&) const = default;
};

}  // namespace Math
