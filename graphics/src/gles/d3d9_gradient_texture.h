#pragma once
// A gradient as a texture of the device, with the transform from texel coordinates to device
// pixels that places it: a one-texel strip for linear gradients (sampled with linear filtering),
// the radial gradient evaluated by the software back end over the area to fill, and a tri-mesh
// drawn through its own vertices into a render texture over that area. Device pixels are the
// continuous coordinates of the render target: pixel (i, j) spans i..i+1 and j..j+1.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_texture.h"
#include "gles/texture_mapping.h"
#include "graphics/gradient.h"
#include "graphics/rect.h"

namespace Graphics {

class D3D9Device;
class D3D9ShaderCache;
class LinearGradient;
class RadialGradient;
class TriMeshGradient;

class D3D9GradientTexture {
 public:
  // The shader cache draws tri-meshes; without one a cache is made for the build.
  D3D9GradientTexture(std::shared_ptr<D3D9Device> device, std::shared_ptr<D3D9ShaderCache> shaders = nullptr);

  // `m` maps gradient space to device pixels; `bounds` is the device area to fill (radial and
  // tri-mesh gradients). A gradient that paints nothing (no stops, fewer than three mesh vertices,
  // a transform that collapses it, empty bounds) leaves no texture. Device failures raise their
  // Graphics::Exception and leave the record as it was.
  void Build(const std::shared_ptr<Gradient>& gradient, const TextureMapping& m, const Rect<float>& bounds);

  const std::shared_ptr<D3D9Device>& GetDevice() const { return device_; }
  const std::shared_ptr<D3D9Texture>& GetTexture() const { return texture_; }
  // Texel coordinates (texel (i, j) spans i..i+1, j..j+1) to device pixels.
  const TextureMapping& GetMatrix() const { return matrix_; }

 private:
  void BuildLinear(const LinearGradient& gradient, const TextureMapping& m);
  void BuildRadial(const RadialGradient& gradient, const TextureMapping& m, const Rect<float>& bounds);
  void BuildTriMesh(const std::shared_ptr<TriMeshGradient>& gradient, const TextureMapping& m,
                    const Rect<float>& bounds);

  std::shared_ptr<D3D9Device> device_;
  std::shared_ptr<D3D9ShaderCache> shaders_;
  std::shared_ptr<D3D9Texture> texture_;
  TextureMapping matrix_;
};

}  // namespace Graphics
