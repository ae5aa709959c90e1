#pragma once
// Switches the floating-point rounding mode to truncation (toward zero) for a scope and puts the
// previous mode back at its end; when the mode cannot be read, it changes nothing. Only the
// rounding mode changes. The library's own conversions truncate or round explicitly, so its
// results do not depend on the mode in force.

#include <cfenv>

namespace Graphics {

class RoundingModeGuard {
 public:
  RoundingModeGuard() : previous_(std::fegetround()) {
    if (previous_ >= 0) std::fesetround(FE_TOWARDZERO);
  }
  ~RoundingModeGuard() {
    if (previous_ >= 0) std::fesetround(previous_);
  }
  RoundingModeGuard(const RoundingModeGuard&) = delete;
  RoundingModeGuard& operator=(const RoundingModeGuard&) = delete;

 private:
  int previous_;
};

}  // namespace Graphics
