#pragma once
// The "Border" array of an annotation as a value: the width and the dash lengths. The corner
// radii of the array are not kept.

#include <memory>
#include <vector>

namespace Core {

struct BorderProps {
  float width = 1.0f;
  std::vector<float> dashes;
  // Not read from or written to the file.
  float reserved = 0.0f;
};

}  // namespace Core
