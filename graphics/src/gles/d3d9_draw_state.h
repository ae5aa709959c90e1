#pragma once
// One draw call of the hardware back end: the sub-target's inputs, the position transform and
// the brush's colour source and masks become fragment numbers, shader constants and sampler
// slots, in the order the generated shader lays them out; Execute binds the targets, the
// shader, the textures and the constants and draws the vertices as one strip.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>
#include <vector>

#include "gles/d3d9_color_source.h"
#include "gles/d3d9_constant_table.h"
#include "gles/d3d9_sampler_table.h"
#include "gles/d3d9_shader_cache.h"
#include "gles/d3d9_target_inputs.h"
#include "gles/d3d9_vertex_buffer.h"
#include "graphics/enumerations.h"
#include "graphics/matrix.h"

namespace Graphics {

class D3D9DrawState {
 public:
  // The cache is the device's: one per device, so each key links once.
  D3D9DrawState(std::shared_ptr<D3D9Device> device, std::shared_ptr<D3D9ShaderCache> cache);

  // Call first: the composition's textures and matrices take the first slots and registers.
  void SetTargetInputs(const D3D9TargetInputs& inputs);
  void SetBlendMode(int blendMode) { blendMode_ = blendMode; }
  void SetTarget(std::shared_ptr<D3D9Texture> target) { target_ = std::move(target); }
  void SetSecondTarget(std::shared_ptr<D3D9Texture> target) { secondTarget_ = std::move(target); }
  void SetVertices(std::shared_ptr<D3D9VertexBuffer> vertices) { vertices_ = std::move(vertices); }
  // Nothing for the exact identity.
  void SetPositionTransform(const Matrix& matrix);
  // In this order: the colour source, the shape masks, the opacity mask.
  void AddColorSource(const D3D9ColorSource& source, const Matrix& matrix);
  void AddShapeMask(const D3D9ColorSource& source, SoftMaskType::Enum type, const Matrix& matrix);
  void AddOpacityMask(const D3D9ColorSource& source, SoftMaskType::Enum type, const Matrix& matrix);

  // Draws nothing when the target has lost its GL texture or there are two vertices or fewer.
  // The render-target slots are reset on every way out.
  void Execute();

  const std::vector<std::int32_t>& GetFragments() const { return fragments_; }
  const D3D9VertexShaderConstantTable& GetVertexConstants() const { return vertexConstants_; }
  const D3D9PixelShaderConstantTable& GetPixelConstants() const { return pixelConstants_; }
  int GetPixelConstantCount() const { return pixelCount_; }
  const D3D9SamplerTable& GetSamplers() const { return samplers_; }
  ShaderKey GetKey() const { return ShaderKey{inputs_.composition, blendMode_, fragments_}; }

 private:
  void AddMatrix(const Matrix& matrix);
  void AddPixelConstant(float x, float y, float z, float w);
  void AddTexture(const D3D9ColorSource& source);
  // The constant factor (fragment 4 or 11) and the texture fragment (from `textureFirst`, the
  // Alpha one of the six) of a soft mask.
  void AddMask(const D3D9ColorSource& source, SoftMaskType::Enum type, const Matrix& matrix, int factorFragment,
               int textureFirst);

  std::weak_ptr<D3D9Device> device_;
  std::shared_ptr<D3D9ShaderCache> cache_;
  D3D9SamplerTable samplers_;
  int nextVertexRegister_ = 0;
  D3D9VertexShaderConstantTable vertexConstants_;
  D3D9PixelShaderConstantTable pixelConstants_;
  int pixelCount_ = 0;
  D3D9TargetInputs inputs_;
  int blendMode_ = 0;
  std::vector<std::int32_t> fragments_;
  std::shared_ptr<D3D9Texture> target_;
  std::shared_ptr<D3D9Texture> secondTarget_;
  std::shared_ptr<D3D9VertexBuffer> vertices_;
};

}  // namespace Graphics
