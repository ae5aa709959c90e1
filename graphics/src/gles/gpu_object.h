#pragma once
// Handles of the device's GL objects, shared the way counted Direct3D references are. An object
// is deleted with its last reference, inside the device lock, unless the context it was made in
// has been replaced by a reset (then its name means nothing any more).

#include <algorithm>

#include <cstdint>
#include <memory>
#include <vector>

#include "gles/gl_functions.h"
#include "graphics/device_pixels.h"
#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

class D3D9Device;

class GpuObject {
 public:
  enum class Kind { Texture, Buffer, Shader, Program };

  GpuObject(std::weak_ptr<D3D9Device> device, Kind kind, GLuint name, std::uint64_t generation)
      : device_(std::move(device)), kind_(kind), name_(name), generation_(generation) {}
  ~GpuObject();
  GpuObject(const GpuObject&) = delete;
  GpuObject& operator=(const GpuObject&) = delete;

  Kind GetKind() const { return kind_; }
  GLuint GetName() const { return name_; }
  std::uint64_t GetGeneration() const { return generation_; }

  // Textures: size of level 0, format and number of levels.
  Size<int> size;
  PixelFormat::Enum format = PixelFormat::Undefined;
  int levels = 1;
  // Programs: where the two register arrays live (-1 when a stage declares none).
  GLint vertexRegisters = -1;
  GLint pixelRegisters = -1;

 private:
  std::weak_ptr<D3D9Device> device_;
  Kind kind_;
  GLuint name_;
  std::uint64_t generation_;
};

using GpuHandle = std::shared_ptr<GpuObject>;

// One mip level of a texture, the unit that copies, fills and render-target binding work on.
struct TextureSurface {
  GpuHandle texture;
  int level = 0;

  explicit operator bool() const { return texture != nullptr; }
  Size<int> GetSize() const {
    if (!texture) return Size<int>(0, 0);
    return Size<int>(std::max(1, texture->size.width >> level), std::max(1, texture->size.height >> level));
  }
  bool operator==(const TextureSurface& other) const { return texture == other.texture && level == other.level; }
};

// A window's swap chain: the back buffer the window surface draws into, shown by copying it into
// the window's pixels.
struct SwapChain {
  std::shared_ptr<NativeWindow> window;
  GpuHandle backBuffer;
};
using SwapChainHandle = std::shared_ptr<SwapChain>;

// One element of a vertex layout: attribute location = its index in the declaration.
struct VertexElement {
  enum Type { Float2, Color };  // Color: 0xAARRGGBB, read by the shader as (b, g, r, a)
  int offset;
  Type type;
};
using VertexDeclaration = std::shared_ptr<const std::vector<VertexElement>>;

}  // namespace Graphics
