#include "hardware/d3d9_shader.h"

#include <dlfcn.h>

#include <mutex>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "hardware/d3d9_device.h"

namespace Graphics {

namespace {

// glUniform1i, which only the sampler set-up needs, from the EGL library the device already
// opened (the no-load flag keeps this from opening a second one).
PFNGLUNIFORM1IPROC LoadUniform1i() {
  static const PFNGLUNIFORM1IPROC entry = [] {
    void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library) return PFNGLUNIFORM1IPROC{};
    const auto getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    return getProcAddress ? reinterpret_cast<PFNGLUNIFORM1IPROC>(getProcAddress("glUniform1i")) : nullptr;
  }();
  return entry;
}

GpuHandle Link(const ShaderSource& source, D3D9Device& device) {
  std::lock_guard<D3D9Device> guard(device);
  const GpuHandle vertex = device.CompileVertexShader(source.vertex);
  const GpuHandle pixel = device.CompilePixelShader(source.pixel);
  GpuHandle program = device.LinkProgram(vertex, pixel, {"a_position", "a_color"});
  if (source.samplers.empty()) return program;
  const PFNGLUNIFORM1IPROC uniform1i = LoadUniform1i();
  if (!uniform1i) throw Exception(ErrorText::FailedToCompileShader);
  device.SetProgram(program);
  GLFunctions& gl = device.GetGL();
  for (std::size_t unit = 0; unit < source.samplers.size(); ++unit) {
    const GLint location = gl.GetUniformLocation(program->GetName(), source.samplers[unit].c_str());
    if (location >= 0) uniform1i(location, static_cast<GLint>(unit));
  }
  return program;
}

}  // namespace

D3D9Shader::D3D9Shader(const ShaderSource& source, std::shared_ptr<D3D9Device> device)
    : D3D9Resource(device), program_(Link(source, *device)) {}

void D3D9Shader::Bind(D3D9Device& device) { device.SetProgram(program_); }

}  // namespace Graphics
