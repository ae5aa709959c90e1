#pragma once
// The device's programs by shader key: each key is built and linked once per context. A key
// that failed is not stored, so the next request tries again. Use it under the device lock. It
// refers to its device weakly: the device keeps one cache of its own.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <map>
#include <memory>

#include "gles/d3d9_shader.h"
#include "gles/shader_key.h"

namespace Graphics {

class D3D9Device;

class D3D9ShaderCache {
 public:
  explicit D3D9ShaderCache(std::shared_ptr<D3D9Device> device);

  std::shared_ptr<D3D9Shader> GetShader(const ShaderKey& key);
  std::size_t GetSize() const { return shaders_.size(); }

 private:
  std::shared_ptr<D3D9Shader> CreateShader(const ShaderKey& key);

  std::weak_ptr<D3D9Device> device_;
  std::map<ShaderKey, std::shared_ptr<D3D9Shader>> shaders_;
};

}  // namespace Graphics
