#pragma once
// What one shader variant is made of: the composition that ends the pixel stage, the blend mode
// its Blend function implements and the effect fragments in call order (repeats allowed).

#include <compare>
#include <cstdint>
#include <vector>

namespace Graphics {

struct ShaderKey {
  std::int32_t composition = 0;
  std::int32_t blendMode = 0;
  std::vector<std::int32_t> ids;

  // Composition, then blend mode, then the ids lexicographically (a proper prefix first).
  auto operator<=>(const ShaderKey&) const = default;
  bool operator==(const ShaderKey&) const = default;
};

}  // namespace Graphics
