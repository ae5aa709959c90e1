#pragma once
// The textures of one draw and their sampler settings, slot i feeding texture unit i (the
// shader's samplers in the order its source declares them).
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <array>
#include <memory>

#include "gles/d3d9_texture.h"
#include "graphics/enumerations.h"

namespace Graphics {

class D3D9Device;

struct SamplerSlot {
  std::shared_ptr<D3D9Texture> texture;  // may be empty
  ExtendMode::Enum extendX = ExtendMode::Clamp;
  ExtendMode::Enum extendY = ExtendMode::Clamp;
  InterpolationMode::Enum interpolation = InterpolationMode::NearestNeighbor;
};

class D3D9SamplerTable {
 public:
  static constexpr int kSlotCount = 8;

  // Raises "Sampler index is out of range" and changes nothing when `index` is outside 0..7.
  void SetSampler(int index, ExtendMode::Enum x, ExtendMode::Enum y, InterpolationMode::Enum mode,
                  std::shared_ptr<D3D9Texture> texture);
  // Takes the next free slot.
  void Add(ExtendMode::Enum x, ExtendMode::Enum y, InterpolationMode::Enum mode, std::shared_ptr<D3D9Texture> texture);
  // Binds every slot in use; a slot whose texture is missing or lost binds no texture.
  void Apply(D3D9Device& device) const;

  int GetCount() const { return count_; }
  const SamplerSlot& GetSlot(int index) const { return slots_[static_cast<std::size_t>(index)]; }

 private:
  std::array<SamplerSlot, kSlotCount> slots_;
  int count_ = 0;
};

}  // namespace Graphics
