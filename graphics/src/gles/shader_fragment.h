#pragma once
// One entry of the shader fragment catalogue: a named pair of GLSL ES function parts that the
// source builder strings together into one program per key. The catalogue is constant data.

#include <span>
#include <string_view>

namespace Graphics {

// Constant type codes of a fragment part.
enum class ShaderConstantType { Float = 0, Float4 = 2, Float4x2 = 3 };

struct ShaderConstant {
  ShaderConstantType type;
  std::string_view name;
};

// The code starts with the function's parameter list and ends with the closing brace of its body;
// the builder writes the return type and the instance's function name in front. Input kinds:
// vertex 0 position, 1 vertex colour, 2 constants, 3 output colour, 4 output position, 5..7 an
// output varying (float, vec2, vec4); pixel 0..2 an input varying (float, vec2, vec4), 3 a
// sampler, 4 constants, 5 running colour, 6 running shape, 7 output record.
struct ShaderFragmentPart {
  std::string_view code;
  std::span<const int> inputs;
  std::span<const ShaderConstant> constants;
};

struct ShaderFragment {
  std::string_view name;
  const ShaderFragmentPart* vertex;  // may be null
  const ShaderFragmentPart* pixel;  // may be null
};

}  // namespace Graphics
