#include "gles/d3d9_shader.h"

#include <mutex>

#include "gles/d3d9_device.h"

namespace Graphics {

namespace {

GpuHandle Link(const ShaderSource& source, D3D9Device& device) {
  std::lock_guard<D3D9Device> guard(device);
  const GpuHandle vertex = device.CompileVertexShader(source.vertex);
  const GpuHandle pixel = device.CompilePixelShader(source.pixel);
  GpuHandle program = device.LinkProgram(vertex, pixel, {"a_position", "a_color"});
  if (source.samplers.empty()) return program;
  device.SetProgram(program);
  GLFunctions& gl = device.GetGL();
  for (std::size_t unit = 0; unit < source.samplers.size(); ++unit) {
    const GLint location = gl.GetUniformLocation(program->GetName(), source.samplers[unit].c_str());
    if (location >= 0) gl.Uniform1i(location, static_cast<GLint>(unit));
  }
  return program;
}

}  // namespace

D3D9Shader::D3D9Shader(const ShaderSource& source, std::shared_ptr<D3D9Device> device)
    : D3D9Resource(device), program_(Link(source, *device)) {}

void D3D9Shader::Bind(D3D9Device& device) { device.SetProgram(program_); }

}  // namespace Graphics
