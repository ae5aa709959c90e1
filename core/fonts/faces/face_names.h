#pragma once
// The names of an open face, read once when it is opened.

#include <string>

namespace Core {

struct FaceNames {
  std::string familyName;
  std::string postScriptName;
  // As the font kinds report it: for TrueType the family and style joined by a comma without
  // spaces (MakeFontName), for Type 1 and CFF the full name.
  std::string fontName;
};

// 0 Type 1 and CFF programs, 1 TrueType (the font kinds' program numbering).
enum class FaceType { Type1 = 0, TrueType = 1 };

// The family, then a comma and what the full name adds to it, all without spaces; the family
// alone when the full name does not begin with it.
std::string MakeFontName(const std::string& family, const std::string& full);

}  // namespace Core
