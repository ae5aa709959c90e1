#pragma once
// A product version: four numbers compared in order (main, minor, build1, build2).

#include <compare>
#include <cstdint>
#include <string>

namespace UpdateManager {

struct Version {
  std::uint32_t main = 0;
  std::uint32_t minor = 0;
  std::uint32_t build1 = 0;
  std::uint32_t build2 = 0;

  auto operator<=>(const Version&) const = default;
};

// "5.0.2.1040" into `version`: the pieces between the dots are decimal numbers in order, missing
// ones 0. False for an empty text, a piece that is no number (an empty one too) or more than four
// pieces; `version` is then unspecified.
bool ParseVersionText(const std::wstring& text, Version& version);

}  // namespace UpdateManager
