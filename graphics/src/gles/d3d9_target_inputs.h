#pragma once
// What a sub-target adds to each of its draws: how the result reaches the target (the
// composition: 0 the device's alpha blending, 1 a blend mode over a backdrop copy, 2 to 7 the
// layer compositions) and the textures that composition reads. The clip texture comes first in
// the shader's samplers and registers, then the two layer textures, which share one matrix.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_texture.h"
#include "graphics/matrix.h"

namespace Graphics {

struct D3D9TargetInputs {
  int composition = 0;
  std::shared_ptr<D3D9Texture> clipTexture;
  Matrix clipMatrix;
  std::shared_ptr<D3D9Texture> layerTextures[2];
  Matrix layerMatrix;
};

}  // namespace Graphics
