#pragma once
// The entries the device's bitmap cache keeps in a bitmap's caches: the texture made from the
// bitmap, either a render texture (drawn into) or a video-memory texture (only sampled). One
// source has at most one entry per device.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_render_texture.h"
#include "gles/d3d9_vid_mem_texture.h"
#include "graphics/cache_holder.h"

namespace Graphics {

class D3D9TexCacheEntry : public CacheBase {
 public:
  virtual bool IsVideoMemory() const = 0;
  virtual std::shared_ptr<D3D9Texture> GetTexture() const = 0;
};

class D3D9RenderTexCacheEntry : public D3D9TexCacheEntry {
 public:
  explicit D3D9RenderTexCacheEntry(std::shared_ptr<D3D9RenderTexture> texture) : texture_(std::move(texture)) {}
  bool IsVideoMemory() const override { return false; }
  std::shared_ptr<D3D9Texture> GetTexture() const override { return texture_; }
  const std::shared_ptr<D3D9RenderTexture>& GetRenderTexture() const { return texture_; }

 private:
  std::shared_ptr<D3D9RenderTexture> texture_;
};

class D3D9VidMemTexCacheEntry : public D3D9TexCacheEntry {
 public:
  explicit D3D9VidMemTexCacheEntry(std::shared_ptr<D3D9VidMemTexture> texture) : texture_(std::move(texture)) {}
  bool IsVideoMemory() const override { return true; }
  std::shared_ptr<D3D9Texture> GetTexture() const override { return texture_; }

 private:
  std::shared_ptr<D3D9VidMemTexture> texture_;
};

}  // namespace Graphics
