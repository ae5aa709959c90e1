#include "gles/d3d9_shader_cache.h"

#include "base/error_texts.h"
#include "gles/d3d9_device.h"
#include "gles/shader_source_builder.h"
#include "graphics/exception.h"

namespace Graphics {

D3D9ShaderCache::D3D9ShaderCache(std::shared_ptr<D3D9Device> device) : device_(std::move(device)) {}

std::shared_ptr<D3D9Shader> D3D9ShaderCache::GetShader(const ShaderKey& key) {
  const auto found = shaders_.find(key);
  // A program lost with its context is built again in the new one.
  if (found != shaders_.end() && found->second->IsAllocated()) return found->second;
  std::shared_ptr<D3D9Shader> shader = CreateShader(key);
  shaders_[key] = shader;
  return shader;
}

std::shared_ptr<D3D9Shader> D3D9ShaderCache::CreateShader(const ShaderKey& key) {
  std::shared_ptr<D3D9Device> device = device_.lock();
  if (!device) throw Exception(ErrorText::InvalidDevice);
  return std::make_shared<D3D9Shader>(ShaderSourceBuilder::Build(key), std::move(device));
}

}  // namespace Graphics
