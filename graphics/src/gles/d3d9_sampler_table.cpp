#include "gles/d3d9_sampler_table.h"

#include "base/error_texts.h"
#include "gles/d3d9_device.h"
#include "graphics/exception.h"

namespace Graphics {

void D3D9SamplerTable::SetSampler(int index, ExtendMode::Enum x, ExtendMode::Enum y, InterpolationMode::Enum mode,
                                  std::shared_ptr<D3D9Texture> texture) {
  if (index < 0 || index >= kSlotCount) throw Exception(ErrorText::SamplerIndexOutOfRange);
  slots_[static_cast<std::size_t>(index)] = SamplerSlot{std::move(texture), x, y, mode};
}

void D3D9SamplerTable::Add(ExtendMode::Enum x, ExtendMode::Enum y, InterpolationMode::Enum mode,
                           std::shared_ptr<D3D9Texture> texture) {
  SetSampler(count_, x, y, mode, std::move(texture));
  ++count_;
}

void D3D9SamplerTable::Apply(D3D9Device& device) const {
  for (int stage = 0; stage < count_; ++stage) {
    const SamplerSlot& slot = slots_[static_cast<std::size_t>(stage)];
    if (slot.texture && slot.texture->IsAllocated()) {
      device.TouchResource(slot.texture.get());
      device.SetTexture(stage, slot.texture->GetD3DTexture());
      device.SetTextureFilter(stage, slot.interpolation);
      device.SetTextureAddressMode(stage, slot.extendX, slot.extendY);
    } else {
      device.SetTexture(stage, nullptr);
    }
  }
}

}  // namespace Graphics
