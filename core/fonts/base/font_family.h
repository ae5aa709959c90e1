#pragma once
// A font's family as the font reports it: the family name and the kind of program behind it.

#include <cstdint>
#include <string>

namespace Core {

// The program kinds of GetProgramKind and GetFamily.
enum FontProgramType : std::int32_t {
  EFPT_Type1OrCFF = 0,
  EFPT_TrueType = 1,
  EFPT_Type3 = 2,
};

struct FontFamily {
  std::string name;
  std::int32_t programKind = EFPT_Type1OrCFF;

  bool operator==(const FontFamily&) const = default;
};

}  // namespace Core
