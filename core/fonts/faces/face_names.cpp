/*
 * Joins a family name and a full name into one font name, using the family as a prefix test.
 */
#include "core/fonts/faces/face_names.h"

#include <algorithm>

namespace Core {

std::string MakeFontName(const std::string& family, const std::string& full) {
  std::string result;
  if (full.size() < family.size() || full.compare(0, family.size(), family) != 0)
    result = family;
  else if (full == family)
    result = full;
  else
    result = family + "," + full.substr(family.size());
  // Done last so that the space before the style goes too: "Foo Sans" and "Foo Sans Bold" give
  // "FooSans,Bold".
  result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
  return result;
}

}  // namespace Core
