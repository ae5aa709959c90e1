#pragma once
// One linked GLSL ES program of a shader key. Its samplers are set to texture units 0.. in the
// order the source lists them, once, when it is linked. A context reset takes the program with
// it: the shader then reports IsAllocated false and its cache builds the key again.

#include <memory>
#include <string>

#include "gles/d3d9_resource.h"
#include "gles/gpu_object.h"
#include "gles/shader_source_builder.h"

namespace Graphics {

class D3D9Shader : public D3D9Resource {
 public:
  // Raises "Failed to compile shader" (or "Failed to create vertex/pixel shader") and registers
  // nothing when a stage fails; the texts come from ShaderSourceBuilder.
  D3D9Shader(const ShaderSource& source, std::shared_ptr<D3D9Device> device);

  bool IsAllocated() const override { return program_ != nullptr; }
  void ReleaseDeviceObject() override { program_.reset(); }

  void Bind(D3D9Device& device);
  const GpuHandle& GetProgram() const { return program_; }

 private:
  GpuHandle program_;
};

}  // namespace Graphics
