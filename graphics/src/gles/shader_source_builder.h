#pragma once
// Writes the GLSL ES 3.00 vertex and pixel texts of a shader key from the fragment library.
// Instances, declaration and call order, generated names and the register layout are those the
// draw pass fills: constants are float4 registers of "vsRegs" / "psRegs" from register 0 in
// member order (a float4x2 takes two), samplers take units 0.. in declaration order. Varyings are
// linked by name in GLSL, so each is named after its slot ("v_tc0", ...) in both stages and the
// per-fragment names are locals passed as arguments. Only catalogue text and numbers reach the
// source; a key outside the catalogue raises "Failed to compile shader".

#include <string>
#include <vector>

#include "gles/shader_key.h"

namespace Graphics {

struct ShaderSource {
  // One constants member of a stage: its type, its member name and its first register.
  struct Member {
    std::string type;
    std::string name;
    int firstRegister;
  };
  // A per-fragment varying of one stage and the slot it travels in.
  struct Varying {
    std::string name;
    int slot;
  };

  std::string vertex;
  std::string pixel;
  // The layout the texts were written with.
  std::vector<std::string> instances;  // in declaration order
  std::vector<std::string> samplers;  // unit i is samplers[i]
  std::vector<std::string> vertexTypes;
  std::vector<std::string> pixelTypes;
  std::vector<Member> vertexMembers;
  std::vector<Member> pixelMembers;
  int vertexRegisterCount = 0;
  int pixelRegisterCount = 0;
  std::vector<Varying> vertexVaryings;
  std::vector<Varying> pixelVaryings;
  std::vector<std::string> vertexCalls;
  std::vector<std::string> pixelCalls;
};

class ShaderSourceBuilder {
 public:
  static ShaderSource Build(const ShaderKey& key);
};

}  // namespace Graphics
